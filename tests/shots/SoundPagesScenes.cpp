// Gallery scenes of the action setup sheet's sound pages: the sound-file page on each of its lists
// (with a long file name), the system-sound page, and the three music-player pages.
#include "GalleryScene.h"

#include "actions/ActionPlaySnd.h"
#include "actions/ActioniTunesPlay.h"
#include "actions/ActioniTunesStop.h"
#include "actions/ActioniTunesVolume.h"
#include "app/App.h"
#include "controls/DraggableWindow.h"
#include "controls/ListBoxiTunesLike.h"
#include "foundation/BaseObject.h"
#include "foundation/TarvexGlobals.h"
#include "gui/RadioGroup.h"
#include "platform/Dictionary.h"
#include "platform/UserFolder.h"
#include "platform/Variant.h"
#include "storage/AppPreferences.h"
#include "timers/ActionPlaySystemSnd.h"
#include "timers/SystemSounds.h"
#include "windows/action_setup/ActionSetupWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace {

const QString kLongName =
    QStringLiteral("A very long name of a recording from the rehearsal on the second evening (take 12).flac");

// The application object the pages read their folders and preferences from.
App& soundPagesApp() {
    if (App* existing = App::current())
        return *existing;
    static App* const made = [] {
        auto* app = new App();
        app->gAppPref = NewObject<AppPreferences>();
        return app;
    }();
    return *made;
}

void touch(const QString& path) {
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("sound");
}

// A Music folder and an own sound library of a few files, one of them with a long name.
void makeLibraries() {
    App& app = soundPagesApp();
    if (!app.am_FolderSupport)
        app.am_FolderSupport = TarvexGlobals::Tarvex_AppSupportFolder();
    const QString sounds = app.am_FolderSupport->absolutePath() + QStringLiteral("/Sounds");
    for (const char* name : {"Chime.wav", "Doorbell.oga", "Gong.flac"})
        touch(sounds + QLatin1Char('/') + QLatin1String(name));
    touch(sounds + QLatin1Char('/') + kLongName);
    const QString music = UserFolder::music()->absolutePath();
    for (const char* name : {"Quartet/01 Allegro.flac", "Quartet/02 Adagio.flac", "Quartet/03 Menuetto.flac",
                             "Singles/Morning Song.mp3", "Singles/Evening Song.ogg"})
        touch(music + QLatin1Char('/') + QLatin1String(name));
    touch(music + QStringLiteral("/Rehearsals/") + kLongName);
}

// The sheet loaded with action over a timer window, as its user sees it once act has run on it.
// The sheet is modal while it is up, so it is drawn then and handed to the gallery as a picture.
std::unique_ptr<QWidget> sheetOn(const ActionPtr& action,
                                 const std::function<void(ActionSetupWindow&)>& act = {}) {
    makeLibraries();
    DraggableWindow parent;
    parent.setGeometry(40, 40, 420, 600);
    parent.show();
    auto editor = std::make_shared<Dictionary>();
    editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(action)));
    QPointer<ActionSetupWindow> sheet = new ActionSetupWindow();
    QPixmap picture;
    QTimer::singleShot(0, sheet, [&] {
        if (act)
            act(*sheet);
        picture = sheet->grab();
        sheet->Close();
    });
    sheet->EntryPoint(editor, &parent);
    delete sheet.data();
    auto label = std::make_unique<QLabel>();
    label->setPixmap(picture);
    label->setFixedSize(picture.deviceIndependentSize().toSize());
    return label;
}

template <typename Kind> ActionPtr action(const char* key = nullptr, const Variant& value = Variant()) {
    ActionPtr made = NewObject<Kind>();
    if (key)
        made->Parameter(QString::fromLatin1(key), value);
    return made;
}

} // namespace

std::vector<GalleryScene> soundPagesScenes() {
    std::vector<GalleryScene> scenes;
    scenes.push_back(
        {QStringLiteral("action-setup-sound-file-music"), [] {
             return sheetOn(action<ActionPlaySnd>(
                 "URL", Variant(UserFolder::music()->absolutePath() + "/Rehearsals/" + kLongName)));
         }});
    scenes.push_back(
        {QStringLiteral("action-setup-sound-file-own"), [] {
             App& app = soundPagesApp();
             const QString chime = app.am_FolderSupport
                                       ? app.am_FolderSupport->absolutePath() + "/Sounds/Chime.wav"
                                       : QString();
             return sheetOn(action<ActionPlaySnd>("URL", Variant(chime)), [](ActionSetupWindow& sheet) {
                 sheet.radioGroup(QStringLiteral("RadioSoundList"))->setSelectedIndex(0);
             });
         }});
    scenes.push_back({QStringLiteral("action-setup-system-sound"), [] {
                          return sheetOn(
                              action<ActionPlaySystemSnd>("URL", Variant(SystemSounds::defaultSoundPath())));
                      }});
    scenes.push_back({QStringLiteral("action-setup-music-player-play"),
                      [] { return sheetOn(action<ActioniTunesPlay>()); }});
    scenes.push_back({QStringLiteral("action-setup-music-player-play-file"), [] {
                          return sheetOn(
                              action<ActioniTunesPlay>("FILE", Variant(QStringLiteral("/music/song.flac"))));
                      }});
    scenes.push_back({QStringLiteral("action-setup-music-player-stop"),
                      [] { return sheetOn(action<ActioniTunesStop>("QUIT", Variant(true))); }});
    scenes.push_back({QStringLiteral("action-setup-music-player-volume"),
                      [] { return sheetOn(action<ActioniTunesVolume>()); }});
    return scenes;
}
