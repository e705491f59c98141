#include "SoundPagesFixture.h"
#include "controls/EditTimersEvents.h"
#include "gui/CheckBox.h"
#include "gui/PopupMenu.h"
#include "platform/StaticText.h"

#include <QAbstractItemView>

namespace {
// The system-sound page over a sound folder of three sounds and a hidden file.
class SystemSoundPageTest : public SoundPagesFixture {
protected:
    void SetUp() override {
        SoundPagesFixture::SetUp();
        for (const char* name : {"complete.oga", "bell.oga", "alarm-clock-elapsed.oga", ".hidden"})
            write(systemSoundsPath() + "/" + name);
    }

    QString sound(const char* name) const { return systemSoundsPath() + "/" + name; }
    static ListBoxiTunesLike* list(ActionSetupWindow& sheet) {
        return control<ListBoxiTunesLike>(sheet, "ListSystemSounds");
    }
    static PopupMenu* rings(ActionSetupWindow& sheet) { return control<PopupMenu>(sheet, "PopupRingsNum"); }

    ActionPtr systemSound(const QString& path, const Variant& times) {
        const ActionPtr action = newAction("PlaySystemSound");
        action->Parameter(QStringLiteral("URL"), Variant(path));
        action->Parameter(QStringLiteral("NTMS"), times);
        return action;
    }

    // Chooses row in a popup as the user does.
    static void choose(QComboBox* popup, int row) {
        popup->showPopup();
        QAbstractItemView* view = popup->view();
        view->setCurrentIndex(view->model()->index(row, popup->modelColumn()));
        QTest::keyClick(view, Qt::Key_Return);
    }
};
} // namespace

TEST_F(SystemSoundPageTest, OpensOnTheActionsSoundWithoutPlayingOrWritingIt) {
    const ActionPtr action = systemSound(sound("bell.oga"), Variant(std::int32_t{3}));
    openSheet(action, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(control<StaticText>(sheet, "StaticText13")->text(), "Alarm Sound");
        EXPECT_EQ(control<StaticText>(sheet, "StaticText22")->text(), "Number of rings");
        // Names up to their first ".", hidden entries too, sorted by name.
        EXPECT_EQ(rows(list(sheet)), QStringList({"", "alarm-clock-elapsed", "bell", "complete"}));
        EXPECT_EQ(list(sheet)->ListIndex(), 2);
        EXPECT_EQ(rings(sheet)->Text(), "3");
        EXPECT_TRUE(alertSounds->played.isEmpty());

        // From then on each choice is stored and plays once, whatever the ring count.
        clickRow(list(sheet), 3);
        EXPECT_EQ(url(action), sound("complete.oga"));
        turn();
        EXPECT_EQ(alertSounds->played, QStringList({sound("complete.oga")}));
        clickRow(list(sheet), 1);
        turn();
        EXPECT_EQ(alertSounds->played,
                  QStringList({sound("complete.oga"), sound("alarm-clock-elapsed.oga")}));
        EXPECT_EQ(url(action), sound("alarm-clock-elapsed.oga"));
    });
    // The ring count is written back as a Double.
    EXPECT_EQ(action->Parameter(QStringLiteral("NTMS")).kind(), VariantKind::Double);
    EXPECT_EQ(action->Parameter(QStringLiteral("NTMS")).toDouble(), 3.0);
}

// The row clicked is painted selected before its sound is asked for: the first sound of a run may
// wait for the media backend to start, and the click shows at once all the same.
TEST_F(SystemSoundPageTest, AClickPaintsTheRowSelectedBeforeItsSoundIsAskedFor) {
    const ActionPtr action = systemSound(sound("bell.oga"), Variant(std::int32_t{1}));
    openSheet(action, [&](ActionSetupWindow& sheet) {
        ListBoxiTunesLike* sounds = list(sheet);
        turn(); // the sheet's own paints
        QStringList events;
        const RowPaints paints(sounds, events);
        alertSounds->onPlay = [&] { events << "play " + QFileInfo(alertSounds->played.last()).fileName(); };

        // The click itself paints the row selected, and asks for no sound yet ...
        clickRow(sounds, 3);
        ASSERT_FALSE(events.isEmpty());
        EXPECT_EQ(events.first(), "paint 3");
        EXPECT_TRUE(alertSounds->played.isEmpty());
        // ... which follows at the next turn of the event loop.
        turn();
        EXPECT_EQ(events.filter("play"), QStringList{"play complete.oga"});
        EXPECT_LT(events.indexOf("paint 3"), events.indexOf("play complete.oga"));

        // So does every later click, with the keyboard's choices too.
        events.clear();
        clickRow(sounds, 1);
        ASSERT_FALSE(events.isEmpty());
        EXPECT_EQ(events.first(), "paint 1");
        turn();
        EXPECT_EQ(events.filter("play"), QStringList{"play alarm-clock-elapsed.oga"});
        events.clear();
        QTest::keyClick(sounds, Qt::Key_Down);
        EXPECT_EQ(events.value(0), "paint 2");
        EXPECT_TRUE(events.filter("play").isEmpty());
        turn();
        EXPECT_EQ(events.filter("play"), QStringList{"play bell.oga"});
        alertSounds->onPlay = nullptr;
    });
    EXPECT_EQ(url(action), sound("bell.oga"));
}

TEST_F(SystemSoundPageTest, ANewActionStoresTheSoundItShowsFirstWithoutPlayingIt) {
    const ActionPtr fresh = newAction("PlaySystemSound");
    fresh->Parameter(QStringLiteral("URL"), Variant(QString()));
    openSheet(fresh, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(list(sheet)->ListIndex(), 0);
        EXPECT_EQ(url(fresh), sound(".hidden"));
    });
    EXPECT_TRUE(alertSounds->played.isEmpty());

    // A sound outside the folder (or gone) is shown as the first row, but kept until the user chooses.
    const ActionPtr elsewhere = systemSound(write(musicPath() + "/own.oga"), Variant(std::int32_t{1}));
    const ActionPtr gone = systemSound(sound("gone.oga"), Variant(std::int32_t{1}));
    for (const ActionPtr& action : {elsewhere, gone}) {
        const QString before = url(action);
        openSheet(action, [&](ActionSetupWindow& sheet) { EXPECT_EQ(list(sheet)->ListIndex(), 0); });
        EXPECT_EQ(url(action), before);
    }
    EXPECT_TRUE(alertSounds->played.isEmpty());
}

TEST_F(SystemSoundPageTest, TheRingCountIsOneToFiveWrittenAsADouble) {
    struct Case {
        Variant stored;
        const char* shown;
    };
    const Case cases[] = {
        {Variant(std::int32_t{3}), "3"}, {Variant(5.0), "5"}, {Variant(std::int32_t{0}), "1"},
        {Variant(std::int32_t{7}), "1"}, {Variant("2"), "2"}, {Variant(), "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const ActionPtr action = systemSound(sound("bell.oga"), c.stored);
        openSheet(action, [&](ActionSetupWindow& sheet) { EXPECT_EQ(rings(sheet)->Text(), c.shown); });
        EXPECT_EQ(action->Parameter(QStringLiteral("NTMS")),
                  Variant(QString::fromLatin1(c.shown).toDouble()));
    }

    const ActionPtr action = systemSound(sound("bell.oga"), Variant(std::int32_t{1}));
    openSheet(action, [&](ActionSetupWindow& sheet) {
        ASSERT_EQ(rings(sheet)->ListCount(), 5);
        choose(rings(sheet), 3);
        EXPECT_EQ(action->Parameter(QStringLiteral("NTMS")), Variant(4.0));
    });
    EXPECT_TRUE(alertSounds->played.isEmpty());
}

TEST_F(SystemSoundPageTest, TheOptionPaneOffersNoBeepAndMovesTheAlertUp) {
    const ActionPtr action = systemSound(sound("bell.oga"), Variant(std::int32_t{1}));
    openSheet(action, [&](ActionSetupWindow& sheet) {
        ActionOptionsPane* pane = control<ActionOptionsPane>(sheet, "ActionOptionsPlayAlarm");
        EXPECT_EQ(sheet.optionsPane(), pane);
        EXPECT_FALSE(pane->CheckPlayAlert()->isVisible());
        EXPECT_TRUE(pane->CheckDisplayAlert()->isVisible());
        EXPECT_EQ(pane->CheckDisplayAlert()->y(), 3);
        EXPECT_EQ(pane->EditAlert()->y(), 33);
        EXPECT_EQ(pane->height(), 125);
        // The text field still ends 7 points above the pane's bottom, as on the other pages.
        EXPECT_EQ(pane->EditAlert()->y() + pane->EditAlert()->height(), 125 - 7);
    });
}

TEST_F(SystemSoundPageTest, AnEmptyOrMissingFolderListsNothingAndStoresNothing) {
    QDir(systemSoundsPath()).removeRecursively();
    const ActionPtr action = newAction("PlaySystemSound");
    action->Parameter(QStringLiteral("URL"), Variant(QString()));
    openSheet(action, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(list(sheet)->ListCount(), 0);
        EXPECT_EQ(rings(sheet)->Text(), "1");
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(url(action), "");
}

TEST_F(SystemSoundPageTest, DoneStoresTheSoundAndRingsChosen) {
    const ActionPtr action = systemSound(sound("bell.oga"), Variant(std::int32_t{1}));
    const DictionaryPtr editor = openSheet(action, [&](ActionSetupWindow& sheet) {
        clickRow(list(sheet), 3);
        choose(rings(sheet), 2);
        // The page is short: Done sits where the page panel reaches down to, and must still be hit.
        clickThroughWindow(control<QWidget>(sheet, "BtnApply"));
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_TRUE(editor->hasKey(QStringLiteral("UPDATE")));
    EXPECT_EQ(url(action), sound("complete.oga"));
    EXPECT_EQ(action->Parameter(QStringLiteral("NTMS")), Variant(3.0));
}

// The desktop's theme links several sounds to one file; each link is a sound of its own to the user.
TEST_F(SystemSoundPageTest, ALinkedSoundOpensOnItsOwnRowAndDoneKeepsIt) {
    write(sound("dialog-warning.oga"), "warning");
    for (const char* alias : {"dialog-error.oga", "window-attention.oga", "window-question.oga"})
        ASSERT_TRUE(QFile::link("dialog-warning.oga", sound(alias)));
    const QStringList names = {"",
                               "alarm-clock-elapsed",
                               "bell",
                               "complete",
                               "dialog-error",
                               "dialog-warning",
                               "window-attention",
                               "window-question"};
    for (const char* chosen : {"dialog-error", "dialog-warning", "window-attention", "window-question"}) {
        SCOPED_TRACE(chosen);
        const QString path = sound(chosen) + ".oga";
        const ActionPtr action = systemSound(path, Variant(std::int32_t{1}));
        const DictionaryPtr editor = openSheet(action, [&](ActionSetupWindow& sheet) {
            ASSERT_EQ(rows(list(sheet)), names);
            EXPECT_EQ(list(sheet)->ListIndex(), names.indexOf(chosen));
            clickThroughWindow(control<QWidget>(sheet, "BtnApply"));
        });
        EXPECT_TRUE(editor->hasKey(QStringLiteral("UPDATE")));
        EXPECT_EQ(url(action), path);
        EXPECT_TRUE(alertSounds->played.isEmpty());
    }

    // Chosen by a click, then opened again: the row clicked, not the last link to its file.
    const ActionPtr action = systemSound(sound("bell.oga"), Variant(std::int32_t{1}));
    openSheet(action, [&](ActionSetupWindow& sheet) {
        clickRow(list(sheet), names.indexOf("dialog-warning"));
        turn();
        clickThroughWindow(control<QWidget>(sheet, "BtnApply"));
    });
    EXPECT_EQ(url(action), sound("dialog-warning.oga"));
    openSheet(action, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(list(sheet)->ListIndex(), names.indexOf("dialog-warning"));
        clickThroughWindow(control<QWidget>(sheet, "BtnApply"));
    });
    EXPECT_EQ(url(action), sound("dialog-warning.oga"));
    EXPECT_EQ(alertSounds->played, QStringList{sound("dialog-warning.oga")});
}
