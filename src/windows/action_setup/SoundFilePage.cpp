/*
 * Runs the sound-file page of play-sound actions. Choosing a source in the radio group rebuilds
 * the list from the Sounds folder of the support folder or from the Music folder. It also enables
 * the add and remove buttons for the own library only. Selecting a row writes its file into URL.
 * Add copies a file into the Sounds folder and lists the copy; remove deletes the file there
 * before dropping its row. SetAction installs the options pane, selects the music library and
 * shows page 0.
 */
#include "windows/action_setup/SoundFilePage.h"

#include "actions/ActionPlaySnd.h"
#include "controls/ActionOptionsPane.h"
#include "controls/ListBoxiTunesLike.h"
#include "controls/ZRKBarButton.h"
#include "foundation/TarvexGlobals.h"
#include "gui/Canvas.h"
#include "gui/Graphics.h"
#include "gui/RadioButton.h"
#include "gui/RadioGroup.h"
#include "macsys/StoredFileRow.h"
#include "platform/MusicLibrary.h"
#include "platform/SoundLibraryFolder.h"
#include "platform/TextFunctions.h"
#include "storage/AppPreferences.h"
#include "windows/action_setup/PageCaptions.h"
#include "windows/host/SettingsWindowHost.h"

#include <QFontMetricsF>

SoundFilePage::SoundFilePage(ActionSetupWindow& sheet)
    : ActionSetupPage(sheet), mList(control<ListBoxiTunesLike>("ListSounds")),
      mAdd(control<ZRKBarButton>("ZRKBtnAdd")), mRemove(control<ZRKBarButton>("ZRKBtnRemove")),
      mSource(sheet.radioGroup(QStringLiteral("RadioSoundList"))) {
    PageCaptions::labels(sheet, this,
                         {{"StaticText1", "Choose a song file to play"}, {"StaticText32", "Options"}});
    for (int index : {kOwnLibrary, kMusicLibrary})
        onOpen(mSource->member(index), [this, index] { RadioSoundList_Open(index); });
    on(mSource, &RadioGroup::Action, [this] { RadioSoundList_Action(mSource->selectedIndex()); });
    on(mList, &ListBoxiTunesLike::Change, [this] { ListSounds_Change(); });
    // A long file name loses its middle rather than its end, so that its kind stays readable.
    mList->onCellTextPaint = [list = mList](Graphics& g, int row, int column, int x, int y) {
        const QFontMetricsF metrics(g.font());
        // The room left in the cell runs from x to the right edge, less the list's text inset;
        // with a width of 300, x 20 and an inset of 4, names are cut to 276 pixels.
        const double room = g.width() - x - ListBox::kTextInset;
        g.drawString(metrics.elidedText(list->Cell(row, column), Qt::ElideMiddle, room), x, y);
        return true;
    };
    for (const auto& [button, picture] : {std::pair{mAdd, "Add"}, std::pair{mRemove, "Remove"}}) {
        ZRKBarButton* bar = button;
        // The pressed picture is the name plus "_Pressed", such as "Add_Pressed"; no third icon is
        // given.
        const QString normal = QString::fromLatin1(picture);
        onOpen(bar, [bar, normal] {
            bar->setIcons(bar->bundlePicture(normal, QStringLiteral("tiff")),
                          bar->bundlePicture(normal + QStringLiteral("_Pressed"), QStringLiteral("tiff")),
                          nullptr);
        });
    }
    on(mAdd, &ZRKBarButton::Action, [this] { ZRKBtnAdd_Action(); });
    on(mRemove, &ZRKBarButton::Action, [this] { ZRKBtnRemove_Action(); });
    auto* canvas = control<Canvas>("Canvas1");
    // The handler takes the paint's Graphics and still runs inside RunGuarded.
    QObject::connect(canvas, &Canvas::Paint, this,
                     [this](Graphics& g) { RunGuarded([&] { Canvas1_Paint(g); }); });
}

bool SoundFilePage::SetAction(const ActionPtr& action) {
    if (!std::dynamic_pointer_cast<ActionPlaySnd>(action))
        return false;
    sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsPlaySong"));
    // The page opens on the music library whatever source was chosen before.
    mSource->setSelectedIndex(kMusicLibrary);
    sheet().showPage(0);
    return true;
}

void SoundFilePage::RadioSoundList_Open(int index) {
    // The own library carries the application's name; the other one the music library's, which
    // the string table words for this desktop.
    const QString source = index == kOwnLibrary ? QStringLiteral("Tarvex Timer") : localized("iTunes");
    mSource->member(index)->setCaption(Replace(localized("^0 Library"), QStringLiteral("^0"), source));
}

void SoundFilePage::RadioSoundList_Action(int index) {
    // Remove follows add, so both are usable only for the own library.
    mAdd->setEnabled(index == kOwnLibrary);
    mRemove->setEnabled(mAdd->isEnabled());
    // The action's current target, used to reselect its row in the new list.
    const FolderItemPtr target = sheet().actionEdited()->ActionTarget();
    if (index == kOwnLibrary)
        SoundFilesCreateList(target);
    else
        SoundFilesCreateiTunesList(target);
}

FolderItemPtr SoundFilePage::soundsFolder() {
    const SettingsWindowHost* app = SettingsWindowHost::current();
    // Null without a current host or without a support folder; then no child is asked for.
    const FolderItemPtr support = app ? app->am_FolderSupport() : nullptr;
    if (!support)
        return nullptr;
    return support->child(QStringLiteral("Sounds"));
}

void SoundFilePage::SoundFilesCreateList(const FolderItemPtr& target) {
    fill(SoundLibraryFolder(soundsFolder()).items(), target);
}

void SoundFilePage::SoundFilesCreateiTunesList(const FolderItemPtr& target) {
    fill(MusicLibrary::audioFiles(TarvexGlobals::Tarvex_MusicFolder()), target);
}

void SoundFilePage::fill(const std::vector<FolderItemPtr>& items, const FolderItemPtr& target) {
    // The list is rebuilt from nothing; each row's tag holds its FolderItem, from which the change
    // and remove handlers read the file back.
    mList->DeleteAllRows();
    for (const FolderItemPtr& item : items) {
        mList->AddRow(item->displayName());
        mList->RowTag(mList->LastIndex(), Variant(item));
    }
    // Only a row of the target's name can be the target's file under another path (such as through
    // a linked Music folder): the others are not looked up on disk.
    const int row = StoredFileRow::find(items, target, StoredFileRow::SameFile::SameNameOnly);
    // With no matching row this call selects nothing.
    if (row >= 0)
        mList->ListIndex(row);
}

void SoundFilePage::ListSounds_Change() {
    const int row = mList->ListIndex();
    // With no selection URL keeps its value.
    if (row < 0)
        return;
    // A row whose tag holds no FolderItem writes nothing.
    if (const FolderItemPtr file = mList->RowTag(row).objectAs<FolderItem>())
        sheet().actionEdited()->Parameter(QStringLiteral("URL"), Variant(file->absolutePath()));
}

void SoundFilePage::ZRKBtnAdd_Action() {
    const SettingsWindowHost* app = SettingsWindowHost::current();
    const std::shared_ptr<AppPreferences> prefs = app ? app->gAppPref() : nullptr;
    // On the very first run the dialog starts in the Music folder; afterwards where it opens by itself.
    const bool firstLaunch = prefs && prefs->isFirstLaunch();
    const FolderItemPtr chosen =
        TarvexGlobals::Tarvex_OpenDialog(firstLaunch ? TarvexGlobals::Tarvex_MusicFolder() : nullptr,
                                         QString::fromLatin1(kSoundFilter), nullptr);
    if (!chosen)
        return;
    // The chosen file is copied into the Sounds folder and the row lists the copy; when copying
    // fails the list stays as it is.
    const FolderItemPtr copy = SoundLibraryFolder(soundsFolder()).addCopy(*chosen);
    if (!copy)
        return;
    mList->AddRow(copy->displayName());
    mList->RowTag(mList->LastIndex(), Variant(copy));
}

void SoundFilePage::ZRKBtnRemove_Action() {
    const int row = mList->ListIndex();
    if (row < 0)
        return;
    const FolderItemPtr file = mList->RowTag(row).objectAs<FolderItem>();
    // The file is deleted from the Sounds folder first, and the row goes only if that succeeds, so
    // the list never drops a file still on disk.
    if (!file || !SoundLibraryFolder(soundsFolder()).remove(*file))
        return;
    mList->RemoveRow(row);
}

void SoundFilePage::Canvas1_Paint(Graphics& g) {
    const auto* canvas = control<Canvas>("Canvas1");
    // Drawn once for the canvas's size and screen, not at every paint.
    if (!mBar || mBar->width() != canvas->width() || mBar->height() != canvas->height() ||
        mBar->pixelRatio() != canvas->pixelRatio())
        mBar = canvas->bundlePicture(QStringLiteral("FlatMiddlecap"), QStringLiteral("tiff"));
    if (!mBar)
        return;
    // The whole picture is stretched over the whole area being painted.
    g.drawPicture(*mBar, 0, 0, g.width(), g.height(), 0, 0, mBar->width(), mBar->height());
}
