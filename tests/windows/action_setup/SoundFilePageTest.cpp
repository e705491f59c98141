/*
 * Tests the sheet's sound-file page, whose list shows either the music folder or the own sound
 * folder, chosen by two radio buttons. SetUp fills both folders with audio files, hidden files, an
 * image and a subfolder, so the tests can check which entries become rows and in what order;
 * musicRows and ownRows hold the expected rows. Each test opens the sheet on a PlaySound action
 * and works the rows, the radios and the Add and Remove bar buttons. It then checks the list, the
 * action's URL, the files on disk and the open-file requests kept by the recorded dialogs.
 */
#include "SoundPagesFixture.h"
#include "controls/ZRKBarButton.h"
#include "foundation/BaseObject.h"
#include "gui/PagePanel.h"
#include "gui/RadioButton.h"
#include "storage/AppPreferences.h"
#include "support/MouseActions.h"

namespace {
// The sound-file page over a Music folder of a few files and an own library of two sounds.
class SoundFilePageTest : public SoundPagesFixture {
protected:
    // The hidden files, cover.jpg and the nested album check what the lists leave out and what
    // they reach into. Only the three audio files appear as music rows, named without their
    // folders.
    void SetUp() override {
        SoundPagesFixture::SetUp();
        write(musicPath() + "/Band/Album/02 Night.flac");
        write(musicPath() + "/Band/Album/01 day.ogg");
        write(musicPath() + "/Band/Album/cover.jpg");
        write(musicPath() + "/.cache/hidden.mp3");
        write(musicPath() + "/Zither.MP3");
        // The contents are given so that later reads can show a file kept its bytes and was not
        // overwritten.
        write(soundsPath() + "/Chime.wav", "chime");
        write(soundsPath() + "/bell.oga", "bell");
        write(soundsPath() + "/.hidden.wav");
        ASSERT_TRUE(QDir().mkpath(soundsPath() + "/More Sounds"));
    }

    static ListBoxiTunesLike* list(ActionSetupWindow& sheet) {
        return control<ListBoxiTunesLike>(sheet, "ListSounds");
    }
    // Member 0 is the own library's radio and member 1 the music library's; clicking member 0
    // brings up ownRows.
    static RadioButton* source(ActionSetupWindow& sheet, int member) {
        return control<RadioButton>(sheet, member == 0 ? "RadioSoundList_0" : "RadioSoundList_1");
    }
    static ZRKBarButton* bar(ActionSetupWindow& sheet, const char* name) {
        return control<ZRKBarButton>(sheet, name);
    }
    static void press(ZRKBarButton* button) {
        MouseActions::click(button, button->width() / 2, button->height() / 2);
    }

    ActionPtr playSound(const QString& path) {
        const ActionPtr action = newAction("PlaySound");
        action->Parameter(QStringLiteral("URL"), Variant(path));
        return action;
    }

    // ownRows sorts without regard to case: "bell.oga" comes before "Chime.wav", and the subfolder
    // "More Sounds" is listed among the files.
    const QStringList musicRows{"01 day.ogg", "02 Night.flac", "Zither.MP3"};
    const QStringList ownRows{"bell.oga", "Chime.wav", "More Sounds"};
};
} // namespace

// A URL naming a music track opens on the music source with that track selected, and Add and
// Remove are disabled there. Index 1 is "02 Night.flac" in musicRows.
TEST_F(SoundFilePageTest, OpensOnTheMusicLibraryWithTheActionsTrackSelected) {
    const QString track = musicPath() + "/Band/Album/02 Night.flac";
    const ActionPtr action = playSound(track);
    openSheet(action, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(control<PagePanel>(sheet, "PanelAction")->Value(), 0);
        EXPECT_EQ(source(sheet, 0)->text(), "Tarvex Timer Library");
        EXPECT_EQ(source(sheet, 1)->text(), "Music Library");
        EXPECT_TRUE(source(sheet, 1)->isChecked());
        EXPECT_EQ(rows(list(sheet)), musicRows);
        EXPECT_EQ(list(sheet)->ListIndex(), 1);
        EXPECT_EQ(rowPath(list(sheet), 1), track);
        EXPECT_FALSE(bar(sheet, "ZRKBtnAdd")->isEnabled());
        EXPECT_FALSE(bar(sheet, "ZRKBtnRemove")->isEnabled());
        EXPECT_EQ(sheet.optionsPane(), control<ActionOptionsPane>(sheet, "ActionOptionsPlaySong"));

        // A click on another row makes its file the action's sound at once.
        clickRow(list(sheet), 2);
        EXPECT_EQ(url(action), musicPath() + "/Zither.MP3");
    });
    EXPECT_TRUE(shown);
}

// Switching the radio changes the rows and the selection but never URL; only clicking a row sets
// it.
TEST_F(SoundFilePageTest, SwitchingTheSourceNeverChangesTheSound) {
    // A new action: nothing selected, and "URL" stays empty until a row is chosen.
    const ActionPtr fresh = newAction("PlaySound");
    openSheet(fresh, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(list(sheet)->ListIndex(), -1);
        click(source(sheet, 0));
        EXPECT_EQ(rows(list(sheet)), ownRows);
        EXPECT_EQ(list(sheet)->ListIndex(), -1);
        EXPECT_TRUE(bar(sheet, "ZRKBtnAdd")->isEnabled());
        EXPECT_TRUE(bar(sheet, "ZRKBtnRemove")->isEnabled());
        EXPECT_EQ(url(fresh), "");
        clickRow(list(sheet), 0);
        EXPECT_EQ(url(fresh), soundsPath() + "/bell.oga");
    });

    // A sound of the own library is not among the music: none selected there, selected in its own list.
    const ActionPtr own = playSound(soundsPath() + "/Chime.wav");
    openSheet(own, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(list(sheet)->ListIndex(), -1);
        click(source(sheet, 0));
        // Chime.wav is row 1 of ownRows, so the own list finds the action's sound once it is
        // shown.
        EXPECT_EQ(list(sheet)->ListIndex(), 1);
        click(source(sheet, 1));
        EXPECT_EQ(rows(list(sheet)), musicRows);
        EXPECT_EQ(list(sheet)->ListIndex(), -1);
        EXPECT_FALSE(bar(sheet, "ZRKBtnAdd")->isEnabled());
        EXPECT_FALSE(bar(sheet, "ZRKBtnRemove")->isEnabled());
        EXPECT_EQ(url(own), soundsPath() + "/Chime.wav");
    });
}

// The chosen file is copied and appended as row 3. The selection stays on Chime.wav at row 1 and
// URL does not change. The second press has no queued answer, so it runs as a cancel and the count
// stays at 4.
TEST_F(SoundFilePageTest, AddCopiesIntoTheOwnLibraryAsTheLastRowWithoutChoosingIt) {
    const ActionPtr action = playSound(soundsPath() + "/Chime.wav");
    const QString chosen = write(musicPath() + "/Ring tone.oga", "ring");
    dialogs().fileAnswers.push_back(FolderItem::fromPath(chosen));
    openSheet(action, [&](ActionSetupWindow& sheet) {
        click(source(sheet, 0));
        press(bar(sheet, "ZRKBtnAdd"));
        EXPECT_EQ(rows(list(sheet)), ownRows + QStringList{"Ring tone.oga"});
        EXPECT_EQ(rowPath(list(sheet), 3), soundsPath() + "/Ring tone.oga");
        EXPECT_EQ(list(sheet)->ListIndex(), 1);
        EXPECT_EQ(url(action), soundsPath() + "/Chime.wav");
        // Cancelled: nothing.
        press(bar(sheet, "ZRKBtnAdd"));
        EXPECT_EQ(list(sheet)->ListCount(), 4);
    });
    EXPECT_EQ(read(soundsPath() + "/Ring tone.oga"), "ring");
    // One request per press, the cancelled one included.
    ASSERT_EQ(dialogs().openRequests.size(), 2u);
    // On the first run the dialog starts in the Music folder, modal, showing the sound files.
    EXPECT_EQ(dialogs().openRequests[0].initialFolder->absolutePath(), musicPath());
    EXPECT_EQ(dialogs().openRequests[0].filter, "audio/basic;audio/x-mp3;audio/x-mpeg3;audio/aiff;audiofile");
    EXPECT_EQ(dialogs().openRequests[0].parent, nullptr);
}

// Neither a different file with a name the library already has nor the library's own file changes
// the folder. The rows stay as ownRows, bell.oga keeps its content "bell", and no message is
// shown.
TEST_F(SoundFilePageTest, AddNeverReplacesALibraryFile) {
    // Another file of a name the library holds, and the library's own file chosen again.
    const QString sameName = write(musicPath() + "/bell.oga", "other bell");
    for (const QString& chosen : {sameName, soundsPath() + "/bell.oga"}) {
        SCOPED_TRACE(chosen.toStdString());
        dialogs().fileAnswers.push_back(FolderItem::fromPath(chosen));
        openSheet(newAction("PlaySound"), [&](ActionSetupWindow& sheet) {
            click(source(sheet, 0));
            press(bar(sheet, "ZRKBtnAdd"));
            EXPECT_EQ(rows(list(sheet)), ownRows);
        });
        EXPECT_EQ(read(soundsPath() + "/bell.oga"), "bell");
    }
    EXPECT_TRUE(dialogs().messages.empty());
}

// Writing the preferences and loading them anew makes this no longer the first run, so the open
// request carries no initial folder.
TEST_F(SoundFilePageTest, LaterRunsOpenTheAddDialogWhereItOpensByItself) {
    app->gAppPref->write();
    app->gAppPref = NewObject<AppPreferences>();
    ASSERT_FALSE(app->gAppPref->isFirstLaunch());
    openSheet(newAction("PlaySound"), [&](ActionSetupWindow& sheet) {
        click(source(sheet, 0));
        press(bar(sheet, "ZRKBtnAdd"));
    });
    ASSERT_EQ(dialogs().openRequests.size(), 1u);
    EXPECT_EQ(dialogs().openRequests[0].initialFolder, nullptr);
}

// Removing Chime.wav at row 1 leaves nothing selected, and a second press does nothing. Row 1 is
// then link.wav, whose removal takes the link only. Row 1 becomes "More Sounds", which is not
// removed because it holds a file, and it stays selected.
TEST_F(SoundFilePageTest, RemoveDeletesTheSelectedEntryOnlyAndKeepsTheSound) {
    write(musicPath() + "/kept.wav", "kept");
    ASSERT_TRUE(QFile::link(musicPath() + "/kept.wav", soundsPath() + "/link.wav"));
    write(soundsPath() + "/More Sounds/inner.wav", "inner");
    const ActionPtr action = playSound(soundsPath() + "/Chime.wav");
    openSheet(action, [&](ActionSetupWindow& sheet) {
        click(source(sheet, 0));
        ListBoxiTunesLike* sounds = list(sheet);
        ASSERT_EQ(rows(sounds), QStringList({"bell.oga", "Chime.wav", "link.wav", "More Sounds"}));
        // The action's own sound: deleted, and "URL" still names it.
        press(bar(sheet, "ZRKBtnRemove"));
        EXPECT_EQ(rows(sounds), QStringList({"bell.oga", "link.wav", "More Sounds"}));
        EXPECT_EQ(sounds->ListIndex(), -1);
        EXPECT_EQ(url(action), soundsPath() + "/Chime.wav");
        // Nothing selected: nothing happens.
        press(bar(sheet, "ZRKBtnRemove"));
        EXPECT_EQ(sounds->ListCount(), 3);
        // A link goes, never its file.
        clickRow(sounds, 1);
        press(bar(sheet, "ZRKBtnRemove"));
        // A folder that holds files stays, with its row.
        clickRow(sounds, 1);
        press(bar(sheet, "ZRKBtnRemove"));
        EXPECT_EQ(rows(sounds), QStringList({"bell.oga", "More Sounds"}));
        EXPECT_EQ(sounds->ListIndex(), 1);
    });
    // URL names "More Sounds" because clicking its row chose it, and the refused removal left it
    // as it was.
    EXPECT_EQ(url(action), soundsPath() + "/More Sounds");
    EXPECT_FALSE(QFileInfo::exists(soundsPath() + "/Chime.wav"));
    // The link itself is no longer there, while kept.wav, the file it pointed to, keeps its
    // content.
    EXPECT_FALSE(QFileInfo(soundsPath() + "/link.wav").isSymLink());
    EXPECT_EQ(read(musicPath() + "/kept.wav"), "kept");
    EXPECT_EQ(read(soundsPath() + "/More Sounds/inner.wav"), "inner");
    EXPECT_EQ(read(soundsPath() + "/bell.oga"), "bell");
}

// With no music folder the music list has no rows. Switching to the own list selects bell.oga at
// row 0, since URL names it.
TEST_F(SoundFilePageTest, WithoutAMusicFolderTheMusicLibraryIsEmpty) {
    QDir(musicPath()).removeRecursively();
    const ActionPtr action = playSound(soundsPath() + "/bell.oga");
    openSheet(action, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(list(sheet)->ListCount(), 0);
        click(source(sheet, 0));
        EXPECT_EQ(list(sheet)->ListIndex(), 0);
    });
    EXPECT_EQ(url(action), soundsPath() + "/bell.oga");
}
