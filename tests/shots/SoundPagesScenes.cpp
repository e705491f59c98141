// Gallery scenes of the action setup sheet's sound pages over libraries that hold files: the
// sound-file page on each of its lists (a long file name among them), and the music-player play
// page with a file chosen.
#include "GalleryScene.h"

#include "actions/ActionPlaySnd.h"
#include "actions/ActioniTunesPlay.h"
#include "app/App.h"
#include "controls/DraggableWindow.h"
#include "foundation/BaseObject.h"
#include "foundation/TarvexGlobals.h"
#include "gui/RadioGroup.h"
#include "platform/Dictionary.h"
#include "platform/UserFolder.h"
#include "platform/Variant.h"
#include "storage/AppPreferences.h"
#include "windows/action_setup/ActionSetupWindow.h"

#include <QDir>
#include <QFile>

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

// The timer window the sheets belong to.
DraggableWindow& owner() {
    static DraggableWindow* const window = new DraggableWindow();
    return *window;
}

// The sheet loaded with action over a timer window, then act run on it as the user would.
std::unique_ptr<QWidget> sheetOn(const ActionPtr& action,
                                 const std::function<void(ActionSetupWindow&)>& act = {}) {
    makeLibraries();
    auto editor = std::make_shared<Dictionary>();
    editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(action)));
    auto sheet = std::make_unique<ActionSetupWindow>();
    sheet->LoadAction(editor, &owner(), &owner());
    if (act)
        act(*sheet);
    return sheet;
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
    scenes.push_back({QStringLiteral("action-setup-music-player-play-file"), [] {
                          return sheetOn(
                              action<ActioniTunesPlay>("FILE", Variant(QStringLiteral("/music/song.flac"))));
                      }});
    return scenes;
}
