/*
 * Covers the music player pages of the action setup sheet: play, stop, volume, and the kinds that
 * have no page. SetUp writes a desktop entry in the Audio and Player categories into the user's
 * applications folder before the base SetUp runs. TearDown removes that file after the base
 * TearDown. The helpers reach the play radio members, the Select button and the current page index
 * by object name. text and with read and set action parameters by Latin-1 key.
 */
#include "ActionSetupFixture.h"
#include "controls/ActionOptionsPane.h"
#include "gui/BevelButton.h"
#include "gui/Canvas.h"
#include "gui/CheckBox.h"
#include "gui/PagePanel.h"
#include "gui/RadioButton.h"
#include "gui/Slider.h"
#include "platform/StaticText.h"
#include "platform/UserFolder.h"

#include <QDir>
#include <QFile>

namespace {
// The music-player pages, with a music player installed for the user where the application looks
// for one at start-up.
class MusicPlayerPageTest : public ActionSetupFixture {
protected:
    void SetUp() override {
        // mkpath also makes any missing parent folders; the entry has to exist before
        // ActionSetupFixture::SetUp runs.
        ASSERT_TRUE(QDir().mkpath(applications()));
        QFile desktop(playerPath());
        ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
        desktop.write(
            "[Desktop Entry]\nType=Application\nName=Player\nExec=player %U\nCategories=Audio;Player;\n");
        desktop.close();
        ActionSetupFixture::SetUp();
    }
    void TearDown() override {
        ActionSetupFixture::TearDown();
        QFile::remove(playerPath());
    }

    static QString applications() { return UserFolder::applicationData()->absolutePath() + "/applications"; }
    static QString playerPath() { return applications() + "/test-player.desktop"; }

    static RadioButton* member(ActionSetupWindow& sheet, int index) {
        // Any index other than 0 gives member 1.
        return control<RadioButton>(sheet, index == 0 ? "RadioiTunesPlay_0" : "RadioiTunesPlay_1");
    }
    static BevelButton* select(ActionSetupWindow& sheet) {
        return control<BevelButton>(sheet, "BtnSelectiTunesFile");
    }
    static int page(ActionSetupWindow& sheet) { return control<PagePanel>(sheet, "PanelAction")->Value(); }
    static QString text(const ActionPtr& action, const char* key) {
        return action->Parameter(QString::fromLatin1(key)).toString();
    }
    // Returns the same action, so calls can be chained to set two keys in one expression.
    static ActionPtr with(ActionPtr action, const char* key, const Variant& value) {
        action->Parameter(QString::fromLatin1(key), value);
        return action;
    }
};
} // namespace

TEST_F(MusicPlayerPageTest, ThePlayPageChoosesBetweenTheSelectionAndAFile) {
    // The application must have located a player target before the sheet opens.
    ASSERT_TRUE(app->App_iTunesTarget());
    const ActionPtr action = newAction("iTunesActionPlay");
    const QString song = TestEnvironment::homePath() + "/song.flac";
    // Only one answer is queued, so the second Select click below finds the queue empty and acts
    // as a cancel.
    dialogs().fileAnswers.push_back(FolderItem::fromPath(song));
    openSheet(action, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(page(sheet), 9);
        EXPECT_EQ(member(sheet, 0)->text(), "Start the music player and play");
        EXPECT_EQ(member(sheet, 1)->text(), "Play this file in the music player");
        EXPECT_EQ(select(sheet)->Caption(), "Select");
        // The play page brings its own options pane.
        EXPECT_EQ(sheet.optionsPane(), control<ActionOptionsPane>(sheet, "ActionOptionsPlayITunes"));
        // An action without a player takes the located one as soon as it loads.
        EXPECT_EQ(text(action, "URL"), playerPath());
        EXPECT_TRUE(member(sheet, 0)->isChecked());
        // Member 0 is checked on a new action, which keeps Select disabled.
        EXPECT_FALSE(select(sheet)->isEnabled());

        click(member(sheet, 1));
        EXPECT_TRUE(select(sheet)->isEnabled());
        EXPECT_EQ(text(action, "FILE"), "");
        click(select(sheet));
        EXPECT_EQ(text(action, "FILE"), song);
        // Back to the selection: the file is forgotten, and choosing the file again brings nothing back.
        click(member(sheet, 0));
        EXPECT_FALSE(select(sheet)->isEnabled());
        EXPECT_EQ(text(action, "FILE"), "");
        click(member(sheet, 1));
        EXPECT_EQ(text(action, "FILE"), "");
        // A cancelled dialog changes nothing.
        click(select(sheet));
        EXPECT_EQ(text(action, "FILE"), "");
    });
    // Both Select clicks opened a dialog, the cancelled one too; the first asked for audio types
    // and gave no starting folder.
    ASSERT_EQ(dialogs().openRequests.size(), 2u);
    EXPECT_EQ(dialogs().openRequests[0].filter, "audio/basic;audio/x-mp3;audio/x-mpeg3;audio/aiff;audiofile");
    EXPECT_EQ(dialogs().openRequests[0].initialFolder, nullptr);
}

TEST_F(MusicPlayerPageTest, APlayActionKeepsItsFileAndAnExistingPlayer) {
    // Any existing item stays the action's player, and a file, even a gone one, opens on member 1.
    const QString other = TestEnvironment::homePath();
    // URL points at the home folder, which exists, and FILE at a path that does not exist.
    const ActionPtr action = with(with(newAction("iTunesActionPlay"), "URL", Variant(other)), "FILE",
                                  Variant(QStringLiteral("/gone/song.mp3")));
    openSheet(action, [&](ActionSetupWindow& sheet) {
        EXPECT_TRUE(member(sheet, 1)->isChecked());
        EXPECT_TRUE(select(sheet)->isEnabled());
    });
    EXPECT_EQ(text(action, "URL"), other);
    EXPECT_EQ(text(action, "FILE"), "/gone/song.mp3");

    // A player that is gone gives way to the located one.
    const ActionPtr gone =
        with(newAction("iTunesActionPlay"), "URL", Variant(QStringLiteral("/gone/player")));
    // Opening without a lambda is enough, since the replacement happens when the sheet loads.
    openSheet(gone);
    EXPECT_EQ(text(gone, "URL"), playerPath());
}

TEST_F(MusicPlayerPageTest, TheStopAndVolumePagesWriteTheirValueAndNeverThePlayer) {
    // QUIT starts true, so the box loads checked and one click stores false.
    const ActionPtr stop = with(newAction("iTunesActionStop"), "QUIT", Variant(true));
    openSheet(stop, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(page(sheet), 10);
        auto* quit = control<CheckBox>(sheet, "CheckQuitiTunes");
        EXPECT_EQ(quit->text(), "Quit the music player after stopping it");
        EXPECT_TRUE(quit->isChecked());
        click(quit);
        EXPECT_EQ(stop->Parameter("QUIT"), Variant(false));
        // The stop page shows no options pane.
        EXPECT_EQ(sheet.optionsPane(), nullptr);
    });
    // The stop page writes nothing into URL, and the volume page below does not either.
    EXPECT_EQ(text(stop, "URL"), "");

    const ActionPtr volume = newAction("iTunesActionVolume");
    openSheet(volume, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(page(sheet), 13);
        auto* slider = control<Slider>(sheet, "SlideriTunesVolume");
        // A new volume action starts at 50. One Page Up moves it to 70, so a page step is 20, and
        // the value must be stored as a 32-bit integer.
        EXPECT_EQ(slider->Value(), 50);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_PageUp);
        EXPECT_EQ(volume->Parameter("AVOL").kind(), VariantKind::Int32);
        EXPECT_EQ(volume->Parameter("AVOL"), Variant(std::int32_t{70}));
        EXPECT_TRUE(control<Canvas>(sheet, "IconVolumeMin")->backdrop());
        EXPECT_TRUE(control<Canvas>(sheet, "IconVolumeMax")->backdrop());
    });
    EXPECT_EQ(text(volume, "URL"), "");

    // Without their keys: the box cleared and the slider at 0.
    const std::pair<const char*, const char*> keys[] = {{"iTunesActionStop", "QUIT"},
                                                        {"iTunesActionVolume", "AVOL"}};
    for (const auto& [kind, key] : keys) {
        SCOPED_TRACE(kind);
        const ActionPtr bare = newAction(kind);
        // The key is removed rather than set, to check what a stored action without it loads as.
        bare->propertiesList()->remove(QString::fromLatin1(key));
        openSheet(bare, [&](ActionSetupWindow& sheet) {
            // Both controls are read on either sheet; without its key each one sits at its off
            // value.
            EXPECT_FALSE(control<CheckBox>(sheet, "CheckQuitiTunes")->isChecked());
            EXPECT_EQ(control<Slider>(sheet, "SlideriTunesVolume")->Value(), 0);
        });
        // The fixture's shown flag is expected set for these kinds, unlike the kinds in the next
        // test.
        EXPECT_TRUE(shown);
    }
}

TEST_F(MusicPlayerPageTest, MusicPlayerKindsWithoutSettingsHaveNoPage) {
    for (const char* kind : {"iTunesActionPause", "iTunesActionVisualizerOn", "iTunesActionVisualizerOff"}) {
        SCOPED_TRACE(kind);
        // For these kinds shown stays false and the returned editor has no UPDATE key.
        const auto editor = openSheet(newAction(kind));
        EXPECT_FALSE(shown);
        EXPECT_FALSE(editor->hasKey(QStringLiteral("UPDATE")));
    }
}
