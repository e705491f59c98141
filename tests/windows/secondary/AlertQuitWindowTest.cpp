/*
 * Tests for AlertQuitWindow, the modal alert shown before quitting while timers run. ask takes the
 * shared instance, shows it on a new dictionary through whileModal and runs an interaction while
 * it is up. It then flushes deferred deletes, checks the window is gone and returns the dictionary
 * for the caller to read. Close and Return put a true "ACTION" into the dictionary; Cancel and
 * Escape leave it empty. The "Don't ask me again" box writes the quitSilently preference as soon
 * as it is clicked.
 */
#include "windows/secondary/AlertQuitWindow.h"
#include "SecondaryWindowFixture.h"
#include "gui/Canvas.h"
#include "gui/CheckBox.h"
#include "gui/PushButton.h"
#include "platform/StaticText.h"

#include <QPointer>

class AlertQuitWindowTest : public SecondaryWindowFixture {
protected:
    // Shows the alert on a new dictionary as the timer window does and runs interact while it is up.
    DictionaryPtr ask(const std::function<void(AlertQuitWindow&)>& interact) {
        auto answer = std::make_shared<Dictionary>();
        // A QPointer becomes null once the window is deleted, which the end of ask relies on.
        QPointer<AlertQuitWindow> window = AlertQuitWindow::instance();
        bool shown = false;
        whileModal(
            *window,
            [&] {
                shown = window->isVisible();
                interact(*window);
            },
            [&] { window->display(answer); });
        EXPECT_TRUE(shown) << "the alert was never up";
        // A closed alert is gone once the event loop runs again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Any way of closing deletes the alert, so each call to ask works on a window made afresh.
        EXPECT_TRUE(window.isNull());
        return answer;
    }
    // Looks a control up by object name and reports which name is missing when it is not found.
    template <typename T> static T* control(AlertQuitWindow& window, const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(AlertQuitWindowTest, CloseAnswersWithActionAndAnythingElseWithNothing) {
    struct Case {
        const char* how;
        std::function<void(AlertQuitWindow&)> act;
        bool confirmed;
    };
    const Case cases[] = {
        {"Close", [](AlertQuitWindow& w) { click(control<PushButton>(w, "BtnOk")); }, true},
        {"Return", [](AlertQuitWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }, true},
        {"Cancel", [](AlertQuitWindow& w) { click(control<PushButton>(w, "BtnCancel")); }, false},
        {"Escape (no cancel key)", [](AlertQuitWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const DictionaryPtr answer = ask(c.act);
        // One key after Close or Return; none after Cancel or Escape.
        EXPECT_EQ(answer->count(), c.confirmed ? 1u : 0u);
        if (c.confirmed) {
            EXPECT_TRUE(answer->value(QStringLiteral("ACTION")).toBool());
        }
    }
}

TEST_F(AlertQuitWindowTest, ShowsItsTextsThePictureAndTheCurrentPreference) {
    // The check box is expected to show the current preference, checked both ticked and unticked.
    for (const bool quitSilently : {false, true}) {
        prefs().quitSilently(quitSilently);
        ask([&](AlertQuitWindow& w) {
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(w.isModal());
            EXPECT_EQ(w.Width(), 486);
            EXPECT_EQ(w.Height(), 140);
            EXPECT_EQ(w.windowTitle(), "Quitting Application");
            EXPECT_EQ(control<StaticText>(w, "StaticText1")->text(), "Quitting Application");
            EXPECT_EQ(control<StaticText>(w, "StaticText2")->text(),
                      "There are one or more timers currently running, are you sure you want to quit?");
            EXPECT_EQ(control<CheckBox>(w, "CheckBox1")->Caption(), "Don't ask me again");
            EXPECT_EQ(control<CheckBox>(w, "CheckBox1")->Value(), quitSilently);
            EXPECT_EQ(control<PushButton>(w, "BtnOk")->Caption(), "Close");
            EXPECT_EQ(control<PushButton>(w, "BtnCancel")->Caption(), "Cancel");
            EXPECT_NE(control<Canvas>(w, "Canvas1")->backdrop(), nullptr);
            click(control<PushButton>(w, "BtnCancel"));
        });
    }
}

TEST_F(AlertQuitWindowTest, DontAskMeAgainIsStoredAtOnceWhicheverButtonFollows) {
    struct Case {
        bool before;
        const char* button;
        bool confirmed;
    };
    for (const Case c : {Case{false, "BtnCancel", false}, Case{false, "BtnOk", true},
                         Case{true, "BtnCancel", false}, Case{true, "BtnOk", true}}) {
        SCOPED_TRACE(std::string(c.before ? "ticked, " : "unticked, ") + c.button);
        prefs().quitSilently(c.before);
        const DictionaryPtr answer = ask([&](AlertQuitWindow& w) {
            // The click stores the toggled preference at once, before any button is pressed.
            click(control<CheckBox>(w, "CheckBox1"));
            EXPECT_EQ(prefs().quitSilently(), !c.before);
            click(control<PushButton>(w, c.button));
        });
        // The new value is kept after Cancel as well as after Close.
        EXPECT_EQ(prefs().quitSilently(), !c.before);
        // Only Close writes the answer.
        EXPECT_EQ(answer->hasKey(QStringLiteral("ACTION")), c.confirmed);
    }
}

TEST_F(AlertQuitWindowTest, WithoutADictionaryCloseOnlyCloses) {
    QPointer<AlertQuitWindow> window = AlertQuitWindow::instance();
    EXPECT_EQ(AlertQuitWindow::instance(), window.data());
    whileModal(
        *window, [&] { click(control<PushButton>(*window, "BtnOk")); }, [&] { window->display(nullptr); });
    // As in ask, the closed alert is deleted once the posted deletions run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // instance() still returns a window after the earlier one was deleted.
    EXPECT_NE(AlertQuitWindow::instance(), nullptr);
    // Closed so that this window does not stay open after the test.
    AlertQuitWindow::instance()->close();
}
