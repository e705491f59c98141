/*
 * Drives the real timer window, with the application's own companions installed, through the modal
 * windows it opens. Because a modal call blocks in its own event loop, each test queues its answer
 * with whenModal before the call that opens the window; the answer runs inside that loop, finds
 * the window with openWindowOf and clicks through it. Whatever modal is still open is then closed
 * so that the blocking call returns and the test can check what the choice left behind.
 */
#include "AppRealWindowFixture.h"
#include "actions/ActionCombo.h"
#include "app/AppTimerWindowCompanions.h"
#include "controls/PopUpMenuActions.h"
#include "controls/ZRKBarButton.h"
#include "gui/CheckBox.h"
#include "gui/PushButton.h"
#include "timers/TimerServiceInterface.h"
#include "windows/secondary/ActionsComboWindow.h"
#include "windows/secondary/AlertQuitWindow.h"
#include "windows/secondary/ComboActionPane.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// Returns the first visible top-level widget of type W, or nullptr when none is up; hidden ones of
// that type are skipped.
template <typename W> W* openWindowOf() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<W*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// An ASSERT in a void helper returns only from the helper: a missing widget records the failure
// and skips the click.
void clickCentre(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

} // namespace

// The timer window with the application's own companions: its quit question and its combined
// actions reach the real windows.
class AppSecondaryWindowsTest : public AppRealWindowFixture {
protected:
    void SetUp() override {
        AppRealWindowFixture::SetUp();
        TimerWindowCompanions::setCurrent(std::make_shared<AppTimerWindowCompanions>(*app));
        window->show();
    }
    void TearDown() override {
        TimerWindowCompanions::setCurrent(nullptr);
        AppRealWindowFixture::TearDown();
    }

    // Runs answer once the next modal window is up (and closes what is left open afterwards).
    void whenModal(const std::function<void()>& answer) const {
        // A zero delay fires at the next event-loop turn, which for a modal call is inside its
        // nested loop. The window as context drops the call if the window is gone first.
        QTimer::singleShot(0, window.data(), [answer] {
            answer();
            // Closing what is left lets the blocking call return even when answer stopped early on
            // a failed ASSERT.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }
    PushButton* start() const { return window->findChild<PushButton*>("BtnStart"); }
};

TEST_F(AppSecondaryWindowsTest, ClosingWithARunningTimerAsksTheQuitAlert) {
    struct Case {
        const char* button;
        bool tick;
        bool closes;
    };
    // Cancel with the box ticked must keep the window and set quitSilently; OK without the tick
    // must close it and leave quitSilently false.
    for (const Case c : {Case{"BtnCancel", true, false}, Case{"BtnOk", false, true}}) {
        SCOPED_TRACE(c.button);
        ASSERT_FALSE(app->gAppPref->quitSilently());
        // The cancelled case leaves the timer running, so Start is clicked only when it is not.
        if (!window->shownTimer()->IsRunning())
            clickCentre(start());
        ASSERT_TRUE(window->shownTimer()->IsRunning());
        bool asked = false;
        whenModal([&] {
            AlertQuitWindow* alert = openWindowOf<AlertQuitWindow>();
            ASSERT_NE(alert, nullptr);
            asked = true;
            if (c.tick)
                clickCentre(alert->findChild<CheckBox*>("CheckBox1"));
            clickCentre(alert->findChild<PushButton*>(c.button));
        });
        // close blocks in the alert's modal loop, where the queued answer runs.
        window->close();
        EXPECT_TRUE(asked);
        EXPECT_EQ(window->isVisible(), !c.closes);
        // Ticked and cancelled: the window stays, and the next close goes through without asking.
        EXPECT_EQ(app->gAppPref->quitSilently(), c.tick);
        // Cleared so that the next case is asked again, as the ASSERT at its start checks.
        app->gAppPref->quitSilently(false);
    }
}

TEST_F(AppSecondaryWindowsTest, ChoosingMultipleActionsOpensTheEditorAndDoneStoresItsRows) {
    auto* popup = window->findChild<PopUpMenuActions*>("PopupActions");
    int combined = -1;
    // The last row tagged CombinedAction wins; -1 stays when there is none.
    for (int i = 0; i < popup->ListCount(); ++i)
        if (popup->RowTag(i).toString() == QLatin1String("CombinedAction"))
            combined = i;
    ASSERT_GE(combined, 0);
    bool edited = false;
    whenModal([&] {
        ActionsComboWindow* editor = openWindowOf<ActionsComboWindow>();
        ASSERT_NE(editor, nullptr);
        edited = true;
        clickCentre(editor->panes()[0]->findChild<ZRKBarButton*>("BtnAdd"));
        clickCentre(editor->findChild<PushButton*>("BtnApply"));
    });
    popup->showPopup();
    popup->view()->setCurrentIndex(popup->view()->model()->index(combined, 0));
    // Return commits the current row, which opens the editor modally; the queued answer adds a row
    // and applies.
    QTest::keyClick(popup->view(), Qt::Key_Return);
    EXPECT_TRUE(edited);
    const auto action = std::dynamic_pointer_cast<ActionCombo>(window->shownTimer()->ActionToFire());
    ASSERT_NE(action, nullptr);
    // One Add click gives two actions, so the editor opens with one row already.
    EXPECT_EQ(action->ActionCount(), 2);
}
