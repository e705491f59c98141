/*
 * Tests the full-screen window against the real application. It covers the three ways it opens
 * (the toolbar button, the Window menu item and the FLSC Apple event), how it takes over a timer's
 * labels while open and gives them back on close, what keys and clicks do, its contextual menu for
 * picking another window's timer, and where its texts land. The fixture adds the application's
 * timer-window companions and screen windows to the real-window fixture. Helpers drive the
 * interface as a user would and read the window's texts by object name. Each test checks a timer's
 * link to the window through its gMirroredDisplay, pTleftReceiver and pHSecondsReceiver fields.
 */
#include "windows/secondary/FullScreenWindow.h"

#include "actions/ActionFullScreenClock.h"
#include "app/AppRealWindowFixture.h"
#include "app/AppScreenWindows.h"
#include "app/AppTimerWindowCompanions.h"
#include "controls/ClockBar.h"
#include "controls/MainBar.h"
#include "controls/ZRKBarButton.h"
#include "gui/MenuItem.h"
#include "platform/AppleEvent.h"
#include "platform/StaticText.h"
#include "support/DeferredDeletes.h"
#include "support/MouseActions.h"
#include "timers/ScreenWindows.h"
#include "timers/TimerLabel.h"
#include "timers/TimerSimpleClock.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

// The application with its real timer windows, companions and screen windows, as the program
// installs them.
class FullScreenWindowTest : public AppRealWindowFixture {
protected:
    void SetUp() override {
        AppRealWindowFixture::SetUp();
        // The companions are built over the fixture's application, as the program does.
        TimerWindowCompanions::setCurrent(std::make_shared<AppTimerWindowCompanions>(*app));
        ScreenWindows::setCurrent(std::make_shared<AppScreenWindows>());
    }

    void TearDown() override {
        // The full-screen window is closed first, so the shown timer gets its labels back while
        // its timer window still exists; the extra windows are deleted only afterwards.
        FullScreenWindow::closeOpenWindow();
        processDeletes();
        // data() is null for a window that is already gone, and deleting null does nothing.
        for (const QPointer<MainWindow>& other : otherWindows)
            delete other.data();
        ScreenWindows::setCurrent(nullptr);
        TimerWindowCompanions::setCurrent(nullptr);
        AppRealWindowFixture::TearDown();
    }

    // This is null when no full-screen window is open, so text() then returns null as well.
    static FullScreenWindow* fullScreen() { return FullScreenWindow::openWindowOrNull(); }
    static StaticText* text(const char* name) {
        return fullScreen() ? fullScreen()->findChild<StaticText*>(QString::fromLatin1(name)) : nullptr;
    }
    template <typename T> T* control(MainWindow* owner, const char* name) const {
        T* found = owner->findChild<T*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT is used because the helper returns a value; a miss records a
        // failure and returns null.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TimerLabel* timer(const char* name) const { return control<TimerLabel>(window.data(), name); }

    // Clicks a region of the three-timer bar, or the clock bar for page 3.
    void showPage(int page) {
        // Page 3 sits on the separate clock bar. The other pages are clicked on the timer bar at
        // 62 + 124 × page: 62, 186 and 310.
        if (page == 3)
            MouseActions::click(control<ClockBar>(window.data(), "ClockBtn"), 60, 20);
        else
            MouseActions::click(control<MainBar>(window.data(), "NavBar"), 62 + 124 * page, 20);
    }
    void pressFullScreenButton() {
        MouseActions::click(control<ZRKBarButton>(window.data(), "BtnFullScreen"), 10, 10);
    }
    // Window > Full Screen Mode, through the timer window's menu bar.
    void chooseFullScreenMenuItem() {
        // The timer window is made the active one before its menu bar is clicked.
        QApplication::setActiveWindow(window.data());
        auto* bar = window->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        const MenuItemPtr item = window->menuItem(QStringLiteral("WindowMenuKioskMode"));
        ASSERT_TRUE(item);
        // This finds the top-level menu that holds the item, opens it by clicking its title, and
        // then clicks the item inside it.
        for (QAction* title : bar->actions()) {
            QMenu* menu = title->menu();
            if (!menu || !menu->actions().contains(item->action()))
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
            ASSERT_TRUE(menu->isVisible());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item->action()).center());
            return;
        }
        ADD_FAILURE() << "no menu holds the full-screen item";
    }
    bool sendFullScreen(bool on) {
        AppleEvent event;
        event.setParameter(AppleEvent::kDirectParameter, on);
        // The direct parameter true opens the window and false closes it. The return value says
        // whether the application handled the event.
        return app->Event_HandleAppleEvent(event, QStringLiteral("KZRW"), QStringLiteral("FLSC"));
    }
    void key(Qt::Key pressed) { QTest::keyClick(fullScreen(), pressed); }

    // The contextual menu of a right click on the window's black background.
    QMenu* contextualMenu() {
        // The bottom-left corner is background, away from every text. The result is null if the
        // click left no full-screen window.
        QTest::mouseClick(fullScreen(), Qt::RightButton, {}, QPoint(5, fullScreen()->height() - 5));
        return fullScreen() ? fullScreen()->contextualMenu() : nullptr;
    }
    // Chooses the item at row of the submenu at position of the contextual menu, with the keys.
    void chooseTimer(int submenu, int row) {
        QMenu* menu = contextualMenu();
        ASSERT_NE(menu, nullptr);
        // The first Down selects the menu's first item, so submenu + 1 presses land on the wanted
        // window. Right opens its submenu with the first entry active, so row presses reach the
        // wanted timer.
        for (int i = 0; i <= submenu; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Right);
        auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(opened, nullptr);
        ASSERT_NE(opened, menu);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(opened, Qt::Key_Down);
        QTest::keyClick(opened, Qt::Key_Return);
    }

    // The count-down on show with a target time, stopped.
    TimerLabel* countDownOnShow() {
        showPage(1);
        window->TMCNT_TimerStopTime(90);
        return timer("StaticTimerCDown");
    }
    // The timer window's own labels are the count-down's receivers again, and nothing mirrors it.
    void expectOwnLabels(TimerLabel* countDown) {
        EXPECT_EQ(countDown->pTleftReceiver, control<StaticText>(window.data(), "StaticTimeCDownInfo"));
        EXPECT_EQ(countDown->gMirroredDisplay, nullptr);
    }

    std::vector<QPointer<MainWindow>> otherWindows;
};

TEST_F(FullScreenWindowTest, OpensOnTheTimerOnShowFromEveryWayIn) {
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    // Each way in is paired with the FLSC event to close, so every pass starts with no full-screen
    // window.
    const Way ways[] = {
        {"toolbar button", [this] { pressFullScreenButton(); }},
        {"Window menu", [this] { chooseFullScreenMenuItem(); }},
        {"FLSC", [this] { EXPECT_TRUE(sendFullScreen(true)); }},
    };
    TimerLabel* countDown = countDownOnShow();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_FALSE(app->fullScreenMode());
        way.open();
        ASSERT_NE(fullScreen(), nullptr);
        EXPECT_TRUE(app->fullScreenMode());
        EXPECT_TRUE(fullScreen()->isFullScreen());
        EXPECT_EQ(fullScreen()->windowTitle(), "Full Screen Mode") << "named in window lists";
        EXPECT_EQ(fullScreen()->shownTimer(), countDown);
        EXPECT_EQ(text("StaticTimerDisplay")->text(), countDown->text());
        // The full-screen status shows only the first line of the short description.
        EXPECT_EQ(text("StaticTimerStatus")->text(), countDown->StatusShortDescription().section('\n', 0, 0));
        EXPECT_EQ(countDown->gMirroredDisplay, text("StaticTimerDisplay"));
        EXPECT_EQ(countDown->pTleftReceiver, text("StaticTimerInfo"));
        // The tenths label is used only for the stopwatch, so it stays hidden for a count-down.
        EXPECT_TRUE(text("StaticSeconds")->isHidden());

        // While it is open, the ways in leave it as it is: one full-screen window at a time.
        FullScreenWindow* open = fullScreen();
        pressFullScreenButton();
        EXPECT_TRUE(sendFullScreen(true));
        EXPECT_EQ(fullScreen(), open);

        EXPECT_TRUE(sendFullScreen(false));
        EXPECT_FALSE(app->fullScreenMode());
        EXPECT_EQ(fullScreen(), nullptr);
        expectOwnLabels(countDown);
        // Deleting the closed window now keeps it from being found by the next way in.
        processDeletes();
    }
    // "FLSC" off without a full-screen window does nothing.
    EXPECT_TRUE(sendFullScreen(false));
    EXPECT_FALSE(app->fullScreenMode());
}

TEST_F(FullScreenWindowTest, TheTimeFollowsTheTimerWhileOpen) {
    showPage(0);
    TimerLabel* stopwatch = timer("StaticTimerChrono");
    pressFullScreenButton();
    ASSERT_NE(fullScreen(), nullptr);
    EXPECT_FALSE(text("StaticSeconds")->isHidden());
    EXPECT_EQ(stopwatch->pHSecondsReceiver, text("StaticSeconds"));
    // In full screen, Space starts the timer on show.
    key(Qt::Key_Space);
    ASSERT_TRUE(stopwatch->IsRunning());
    // 25 steps of 6 ticks make 150 ticks, which is 2.5 seconds at the 60 ticks a second implied by
    // the clock test below. That gives 00:00:02 with tenths at 5.
    for (int i = 0; i < 25; ++i) {
        clock->advanceTicks(6);
        window->timerController()->Event_Action();
    }
    EXPECT_EQ(text("StaticTimerDisplay")->text(), "00:00:02");
    EXPECT_EQ(text("StaticSeconds")->text(), "5");
    // The stopwatch's own window no longer gets the tenths; it does again once full screen ends.
    StaticText* ownTenths = control<StaticText>(window.data(), "StaticChronoDecimal");
    const QString before = ownTenths->text();
    // The own tenths label still holds its old text, so nothing wrote to it while full screen was
    // open. One more 6-tick step reaches 2.6 seconds and writes 6 to it.
    key(Qt::Key_Escape);
    EXPECT_EQ(ownTenths->text(), before);
    EXPECT_EQ(stopwatch->pHSecondsReceiver, ownTenths);
    clock->advanceTicks(6);
    window->timerController()->Event_Action();
    EXPECT_EQ(ownTenths->text(), "6");
    EXPECT_TRUE(stopwatch->IsRunning()) << "the timer goes on in its window";
}

TEST_F(FullScreenWindowTest, SpaceStartsAndStopsTheTimerOnShow) {
    TimerLabel* countDown = countDownOnShow();
    pressFullScreenButton();
    ASSERT_NE(fullScreen(), nullptr);
    // The time-left text shows only while the count-down runs.
    EXPECT_TRUE(text("StaticTimerInfo")->isHidden());

    key(Qt::Key_Space);
    EXPECT_TRUE(countDown->IsRunning());
    EXPECT_FALSE(text("StaticTimerInfo")->isHidden());
    // A nonzero height shows the text was laid out when it became visible, not only unhidden.
    EXPECT_GT(text("StaticTimerInfo")->height(), 0) << "laid out when it shows";
    EXPECT_EQ(text("StaticTimerStatus")->text(), countDown->StatusShortDescription().section('\n', 0, 0));
    const QString runningStatus = text("StaticTimerStatus")->text();
    // The timer window behind follows the timer it shows.
    EXPECT_EQ(control<StaticText>(window.data(), "StaticTimerStatus")->text(),
              countDown->StatusShortDescription());

    key(Qt::Key_Space);
    EXPECT_FALSE(countDown->IsRunning());
    EXPECT_TRUE(text("StaticTimerInfo")->isHidden());
    EXPECT_NE(text("StaticTimerStatus")->text(), runningStatus);
    // Space toggles the timer but never closes the window.
    EXPECT_NE(fullScreen(), nullptr);
    EXPECT_EQ(control<StaticText>(window.data(), "StaticTimerStatus")->text(),
              countDown->StatusShortDescription());
}

TEST_F(FullScreenWindowTest, SpaceLeavesTheClockAlone) {
    showPage(3);
    auto* clockTimer = window->TMCNT_SimpleClockInstance();
    pressFullScreenButton();
    ASSERT_EQ(fullScreen()->shownTimer(), clockTimer);
    // The clock cannot be started or stopped, so Space leaves its running state as it was.
    const bool running = clockTimer->IsRunning();
    key(Qt::Key_Space);
    EXPECT_EQ(clockTimer->IsRunning(), running);
    ASSERT_NE(fullScreen(), nullptr);
    EXPECT_TRUE(text("StaticTimerInfo")->isHidden());
    EXPECT_TRUE(text("StaticSeconds")->isHidden());
    // The date stands above the time.
    EXPECT_LT(text("StaticTimerStatus")->geometry().bottom(), text("StaticTimerDisplay")->y());
}

TEST_F(FullScreenWindowTest, OtherKeysAndPlainClicksCloseAndGiveTheLabelsBack) {
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"Escape", [this] { key(Qt::Key_Escape); }},
        {"a letter", [this] { key(Qt::Key_A); }},
        {"Return", [this] { key(Qt::Key_Return); }},
        {"click on the time", [this] { MouseActions::click(text("StaticTimerDisplay"), 5, 5); }},
        {"click on the background",
         [this] {
             // A left click on the background closes the window, whereas a right click opens the
             // menu.
             QTest::mouseClick(fullScreen(), Qt::LeftButton, {}, QPoint(5, fullScreen()->height() - 5));
         }},
    };
    TimerLabel* countDown = countDownOnShow();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        pressFullScreenButton();
        ASSERT_NE(fullScreen(), nullptr);
        way.close();
        EXPECT_EQ(fullScreen(), nullptr);
        EXPECT_FALSE(app->fullScreenMode());
        expectOwnLabels(countDown);
        processDeletes();
    }
}

TEST_F(FullScreenWindowTest, ContextualMenuListsEveryTimerWindowAndExits) {
    app->App_CreateTimerWindow();
    // The new window is expected at index 0 of the window list; the asserts check that it exists
    // and is not the fixture's window.
    auto* second = dynamic_cast<MainWindow*>(WindowList::at(0));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, window.data());
    // It is kept for deletion in TearDown.
    otherWindows.emplace_back(second);
    second->setTitle(QStringLiteral("Second"));
    window->setTitle(QStringLiteral("First"));
    QApplication::setActiveWindow(window.data());
    TimerLabel* countDown = countDownOnShow();
    pressFullScreenButton();
    ASSERT_NE(fullScreen(), nullptr);

    // A right click does not close the window: it brings up the menu.
    QMenu* menu = contextualMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(fullScreen(), nullptr);
    QStringList items;
    for (QAction* item : menu->actions()) {
        // Separators are recorded as "-" so the layout of the menu can be compared as text.
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        if (item->menu()) {
            QStringList timers;
            for (QAction* entry : item->menu()->actions())
                timers << entry->text();
            // Every window's submenu offers the same four timers in this order.
            EXPECT_EQ(timers, (QStringList{"Stopwatch", "Countdown", "Clock", "Alarm Clock"}));
        }
    }
    // There are two window entries, in an order not checked here, followed by the separator and
    // the exit item.
    EXPECT_EQ(items.size(), 4);
    EXPECT_TRUE(items.contains("First"));
    EXPECT_TRUE(items.contains("Second"));
    EXPECT_EQ(items.mid(2), (QStringList{"-", "Exit Full Screen"}));

    QAction* exit = menu->actions().last();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exit).center());
    EXPECT_EQ(fullScreen(), nullptr);
    expectOwnLabels(countDown);
}

TEST_F(FullScreenWindowTest, ChoosingAnotherWindowsStopwatchGivesTheShownTimerBackFirst) {
    app->App_CreateTimerWindow();
    auto* second = dynamic_cast<MainWindow*>(WindowList::at(0));
    ASSERT_NE(second, nullptr);
    otherWindows.emplace_back(second);
    QApplication::setActiveWindow(window.data());
    TimerLabel* countDown = countDownOnShow();
    pressFullScreenButton();
    ASSERT_NE(fullScreen(), nullptr);
    // The menu lists the front window first: the full-screen window is no timer window, so the
    // timer window behind it comes first.
    QMenu* menu = contextualMenu();
    ASSERT_NE(menu, nullptr);
    // The window at the front comes first, so the second window's row depends on which window is
    // at the front.
    const int secondRow = menu->actions().at(0)->text() == second->Title() ? 0 : 1;
    // The menu is closed so that chooseTimer opens it afresh.
    menu->close();

    // Row 0 of the second window's submenu is its Stopwatch.
    chooseTimer(secondRow, 0);
    TimerLabel* otherStopwatch = control<TimerLabel>(second, "StaticTimerChrono");
    ASSERT_NE(fullScreen(), nullptr);
    EXPECT_EQ(fullScreen()->shownTimer(), otherStopwatch);
    EXPECT_FALSE(text("StaticSeconds")->isHidden());
    EXPECT_EQ(otherStopwatch->pHSecondsReceiver, text("StaticSeconds"));
    // The replaced count-down gets its labels back at once, not when the window closes.
    expectOwnLabels(countDown);
    EXPECT_EQ(second->shownPage(), 0) << "the other window keeps its selection";

    key(Qt::Key_Escape);
    // Once full screen ends, the other window's stopwatch writes its tenths to its own label
    // again.
    EXPECT_EQ(otherStopwatch->pHSecondsReceiver, control<StaticText>(second, "StaticChronoDecimal"));
    EXPECT_EQ(otherStopwatch->gMirroredDisplay, nullptr);
}

TEST_F(FullScreenWindowTest, ClockChosenFromTheMenuGetsItsDisplayStateBack) {
    countDownOnShow();
    auto* clockTimer = window->TMCNT_SimpleClockInstance();
    // This records the clock's display state before full screen, so it can be checked again after
    // Escape.
    const bool displayed = clockTimer->DisplayEnabled();
    pressFullScreenButton();
    ASSERT_NE(fullScreen(), nullptr);
    // Row 2 of the first window's submenu is Clock.
    chooseTimer(0, 2);
    ASSERT_EQ(fullScreen()->shownTimer(), clockTimer);
    EXPECT_TRUE(clockTimer->DisplayEnabled()) << "the clock runs on screen";
    // The clock's time spans the window from the left margin of 51.
    EXPECT_EQ(text("StaticTimerDisplay")->x(), 51);
    key(Qt::Key_Escape);
    EXPECT_EQ(clockTimer->DisplayEnabled(), displayed);
}

namespace {
// The columns from the first to the last that hold a pixel brighter than threshold within rows.
std::pair<int, int> inkColumnsOfFullScreen(const QImage& image, const QRect& rows, int threshold) {
    // Both values stay −1 when no pixel in the rows is bright enough. Only the red channel is
    // compared, which is enough for light text on black.
    int first = -1;
    int last = -1;
    // The rows are clamped to the image, so a text box reaching past the window cannot read
    // outside it.
    for (int y = std::max(0, rows.top()); y <= std::min(image.height() - 1, rows.bottom()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(image.pixel(x, y)) <= threshold)
                continue;
            if (first < 0 || x < first)
                first = x;
            last = std::max(last, x);
        }
    }
    return {first, last};
}
} // namespace

// What the user sees: the clock's time and its date stand in the middle of the screen, whichever
// way the clock came on screen.
TEST_F(FullScreenWindowTest, TheClockIsCentredAcrossTheScreen) {
    auto* clockTimer = window->TMCNT_SimpleClockInstance();
    const auto action = NewObject<ActionFullScreenClock>(clockTimer);
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"full-screen-clock action", [&] { action->Execute(); }},
        {"Clock in the contextual menu",
         [&] {
             countDownOnShow();
             pressFullScreenButton();
             chooseTimer(0, 2);
         }},
    };
    for (const auto& [name, show] : ways) {
        SCOPED_TRACE(name);
        show();
        ASSERT_NE(fullScreen(), nullptr);
        for (int i = 0; i < 15; ++i) { // a second and a half of ticks: the clock writes its time
            clock->advanceTicks(6);
            window->timerController()->Event_Action();
        }
        // Converting to RGB32 makes pixel() return plain RGB values whatever the grab's format.
        const QImage image = fullScreen()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect timeRows = text("StaticTimerDisplay")->geometry();
        const auto [left, right] = inkColumnsOfFullScreen(image, timeRows, 200);
        ASSERT_GE(left, 0) << "the time is drawn";
        const int rightMargin = image.width() - 1 - right;
        // The ink on each side may differ by up to 3 pixels.
        EXPECT_LE(std::abs(left - rightMargin), 3)
            << "time from " << left << " to " << right << " of " << image.width();
        const auto [dateLeft, dateRight] =
            inkColumnsOfFullScreen(image, text("StaticTimerStatus")->geometry(), 80);
        ASSERT_GE(dateLeft, 0) << "the date is drawn";
        EXPECT_LE(std::abs(dateLeft - (image.width() - 1 - dateRight)), 3)
            << "date from " << dateLeft << " to " << dateRight;
        // Each way ends by closing and deleting the window, so the next way starts from nothing.
        key(Qt::Key_Escape);
        processDeletes();
    }
}

// The full-screen-clock action shows its clock, in a fresh window or in place of the timer on show.
TEST_F(FullScreenWindowTest, TheClockActionShowsItsClock) {
    auto* clockTimer = window->TMCNT_SimpleClockInstance();
    const auto action = NewObject<ActionFullScreenClock>(clockTimer);
    for (const bool alreadyOpen : {false, true}) {
        SCOPED_TRACE(alreadyOpen ? "replacing the count-down" : "fresh window");
        TimerLabel* countDown = countDownOnShow();
        // When already open, the full-screen window shows the count-down, which the action must
        // replace.
        if (alreadyOpen)
            pressFullScreenButton();
        // The clock's display is turned off first, so the later check proves the action turned it
        // on.
        clockTimer->DisplayEnabled(false);
        action->Execute();
        ASSERT_NE(fullScreen(), nullptr);
        EXPECT_TRUE(app->fullScreenMode());
        EXPECT_EQ(fullScreen()->shownTimer(), clockTimer);
        EXPECT_EQ(clockTimer->gMirroredDisplay, text("StaticTimerDisplay"));
        // A replaced timer has its own labels back at once, and never writes into the window.
        expectOwnLabels(countDown);
        key(Qt::Key_Escape);
        // The action enabled the clock before showing it: it stays so.
        EXPECT_TRUE(clockTimer->DisplayEnabled());
        // After closing, the clock no longer mirrors into any window.
        EXPECT_EQ(clockTimer->gMirroredDisplay, nullptr);
        processDeletes();
    }
}

TEST_F(FullScreenWindowTest, StopsReportedByTheTimerWindowsReachTheTimerOnShowOnly) {
    TimerLabel* countDown = countDownOnShow();
    pressFullScreenButton();
    ASSERT_NE(fullScreen(), nullptr);
    // Space starts the count-down so that there is a running status to compare against.
    key(Qt::Key_Space);
    const QString running = text("StaticTimerStatus")->text();
    // Another timer stopping changes nothing.
    TimerLabel* stopwatch = timer("StaticTimerChrono");
    stopwatch->Start();
    stopwatch->Stop();
    // The full-screen status follows only the timer on show.
    EXPECT_EQ(text("StaticTimerStatus")->text(), running);
    // The count-down stopped from elsewhere (a script, say): the status follows, the time-left
    // text stays as it was.
    countDown->Stop();
    EXPECT_EQ(text("StaticTimerStatus")->text(), countDown->StatusShortDescription().section('\n', 0, 0));
    EXPECT_NE(text("StaticTimerStatus")->text(), running);
    // Unlike a stop by Space, a stop from elsewhere leaves the time-left text visible.
    EXPECT_FALSE(text("StaticTimerInfo")->isHidden());
}

TEST_F(FullScreenWindowTest, DisplayWithoutATimerCloses) {
    // Display with no timer leaves no full-screen window open and full-screen mode off.
    FullScreenWindow::instance()->Display(nullptr);
    EXPECT_EQ(fullScreen(), nullptr);
    EXPECT_FALSE(app->fullScreenMode());
}

TEST_F(FullScreenWindowTest, LayoutCentresTheTimeAndStaysPutOnASecondRun) {
    countDownOnShow();
    pressFullScreenButton();
    ASSERT_NE(fullScreen(), nullptr);
    StaticText* time = text("StaticTimerDisplay");
    const int width = fullScreen()->Width();
    const int height = fullScreen()->Height();
    // The time is horizontally centred to within one pixel.
    EXPECT_LE(std::abs(time->x() - (width - time->width()) / 2), 1);
    // The top is twice the truncated spacing: a 900-high window gives 2 × 84 = 168.
    EXPECT_EQ(time->y(), 2 * static_cast<int>(height / 10.66));
    // The font grew past its starting size of 96 to fill its room.
    EXPECT_GT(time->font().pixelSize(), 96) << "the time grew to its room";
    const QRect placed = time->geometry();
    const int size = time->font().pixelSize();
    const QRect status = text("StaticTimerStatus")->geometry();
    // The same timer chosen again lays the texts out once more: nothing moves or grows.
    chooseTimer(0, 1);
    ASSERT_NE(fullScreen(), nullptr);
    EXPECT_EQ(time->font().pixelSize(), size);
    EXPECT_EQ(time->geometry(), placed);
    EXPECT_EQ(text("StaticTimerStatus")->geometry(), status);
}
