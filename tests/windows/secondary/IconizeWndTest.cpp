#include "windows/secondary/IconizeWnd.h"

#include "actions/OwnProcessSetup.h"
#include "app/App.h"
#include "app/AppTimerWindowCompanions.h"
#include "macsys/RecordingWindowEffectsService.h"
#include "platform/AppleEvent.h"
#include "platform/Date.h"
#include "storage/TimerWindowStatus.h"
#include "support/DeferredDeletes.h"
#include "windows/secondary/IconizedTimerPane.h"
#include "windows/timer/TimerWindowTestSupport.h"

#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The timer window with the application's real companions, so that its iconize button and menu
// item open the real iconized window.
class IconizeWndTest : public TimerWindowFixture {
protected:
    void SetUp() override {
        app = std::make_unique<App>();
        TimerWindowFixture::SetUp();
        TimerWindowCompanions::setCurrent(std::make_shared<AppTimerWindowCompanions>(*app));
        WindowEffectsService::setCurrent(effects);
    }
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* iconized = qobject_cast<IconizeWnd*>(widget))
                delete iconized;
        processDeletes();
        TimerWindowFixture::TearDown();
        app.reset();
        WindowEffectsService::setCurrent(std::make_shared<RecordingWindowEffectsService>());
    }
    // The opacity last asked for the window.
    float opacity(const QWidget& widget) const {
        float alpha = -1;
        for (const auto& [target, value] : effects->alphas)
            if (target == &widget)
                alpha = value;
        return alpha;
    }

    // Iconizes the open window with its button; the iconized window it opened.
    IconizeWnd* iconize() {
        MouseActions::click(control<ZRKBarButton>("BtnIconize"), 10, 10);
        IconizeWnd* found = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* iconized = qobject_cast<IconizeWnd*>(widget); iconized && iconized->isVisible())
                found = iconized;
        EXPECT_NE(found, nullptr);
        return found;
    }
    std::shared_ptr<TimerWindowStatus> status() const {
        return window->document()->data().objectAs<TimerWindowStatus>();
    }
    static QString status(IconizeWnd& iconized) { return iconized.pane()->statusText()->text(); }
    static QString time(IconizeWnd& iconized) { return iconized.pane()->timeText()->text(); }

    std::unique_ptr<App> app;
    std::shared_ptr<RecordingWindowEffectsService> effects =
        std::make_shared<RecordingWindowEffectsService>();
};

TEST_F(IconizeWndTest, AStoppedTimerGivesThePictureWithTheWindowsTitle) {
    open().setTitle("Tea timer");
    IconizeWnd* iconized = iconize();
    ASSERT_NE(iconized, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(iconized->size(), QSize(64, 64));
    EXPECT_EQ(iconized->pane(), nullptr);
    ASSERT_NE(iconized->backdrop(), nullptr);
    EXPECT_EQ(iconized->backdrop()->image().size(), QSize(64, 64) * iconized->devicePixelRatioF());
    EXPECT_EQ(iconized->Title(), "Tea timer");
    EXPECT_FLOAT_EQ(opacity(*iconized), 0.8f);
    EXPECT_TRUE(iconized->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "floats above every window";
    // A small tool window: a title bar with a close box, nothing to maximise or minimise.
    const Qt::WindowFlags flags = iconized->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the window manager adds no buttons of its own";
    EXPECT_TRUE(iconized->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar))
        << "no window manager's own buttons";
    EXPECT_TRUE(TimerWindowCompanions::current().IsIconizedWindow(iconized));
    EXPECT_FALSE(TimerWindowCompanions::current().IsIconizedWindow(window.get()));
}

TEST_F(IconizeWndTest, ARunningCountDownGivesTheLivePaneUntilTheEnd) {
    open();
    window->TMCNT_SelectTimer(1);
    window->TMCNT_TimerStopTime(3);
    window->TMCNT_Start();
    runFor(1);
    IconizeWnd* iconized = iconize();
    ASSERT_NE(iconized, nullptr);
    ASSERT_NE(iconized->pane(), nullptr);
    EXPECT_EQ(iconized->size(), QSize(80, 80));
    EXPECT_EQ(iconized->backdrop(), nullptr);
    EXPECT_EQ(status(*iconized), "Countdown\nRunning");
    runFor(1);
    const auto* countDown = control<TimerCountDown>("StaticTimerCDown");
    EXPECT_EQ(time(*iconized), countDown->text());
    EXPECT_EQ(time(*iconized), "00:00:01");
    // The count-down ends while iconized: the time follows the timer, the lines were built once.
    runFor(2);
    EXPECT_FALSE(window->shownTimer()->IsRunning());
    EXPECT_EQ(time(*iconized), "00:00:03") << "the reset length";
    EXPECT_EQ(status(*iconized), "Countdown\nRunning");
}

TEST_F(IconizeWndTest, ThePaneShowsEachTimerKindWithItsOwnLines) {
    struct Case {
        int page;
        QString lines;
        bool timeFollows;
    };
    const QString today = Date().longDate();
    const Case cases[] = {
        {0, "Stopwatch\nRunning", true},
        {2, "Alarm Clock\nAlarm is turned on", false},
        {3, today, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        open();
        window->TMCNT_SelectTimer(c.page);
        if (c.page == 2)
            window->TMCNT_TimerStopTime(static_cast<std::int32_t>(kStartSeconds + 3600));
        if (!window->shownTimer()->IsRunning())
            window->TMCNT_Start();
        IconizeWnd* iconized = iconize();
        ASSERT_NE(iconized, nullptr);
        ASSERT_NE(iconized->pane(), nullptr);
        EXPECT_EQ(status(*iconized), c.lines);
        const auto* timer = dynamic_cast<TimerLabel*>(window->shownTimer());
        const QString before = timer->text();
        if (!c.timeFollows) {
            EXPECT_EQ(time(*iconized), before) << "the alarm time is shown at once";
        }
        runFor(2);
        EXPECT_EQ(time(*iconized), timer->text());
        EXPECT_EQ(time(*iconized) != before, c.timeFollows);
        iconized->Close();
        processDeletes();
    }
}

TEST_F(IconizeWndTest, EachFormComesUpWhollyOnTheMainScreen) {
    struct Case {
        QPoint wanted;
        QSize window;
        QRect area; // where windows may go: the screen without its panels
        QPoint expected;
    };
    const QSize screen(1440, 900);
    const QRect whole(QPoint(0, 0), screen);
    const QRect bottomDock(0, 0, 1440, 840);
    const QRect topPanel(0, 30, 1440, 870);
    const Case cases[] = {
        // Off the main screen: back at its right edge, 190 pixels above its bottom.
        {{-10, 100}, {80, 80}, whole, {1355, 100}},
        {{-10, 100}, {64, 64}, whole, {1371, 100}},
        {{100, 2000}, {80, 80}, whole, {100, 710}},
        {{100, 2000}, {64, 64}, whole, {100, 710}},
        {{1441, -1}, {64, 64}, whole, {1371, 710}},
        // The default (and any stored) position of the picture form: the pane's 16 more pixels
        // would reach past the right edge, so the pane comes in to the edge.
        {{1371, 710}, {64, 64}, whole, {1371, 710}},
        {{1371, 710}, {80, 80}, whole, {1360, 710}},
        {{1440, 900}, {80, 80}, whole, {1360, 820}}, // on the screen's corner
        {{1430, 850}, {64, 64}, whole, {1376, 836}},
        {{0, 0}, {64, 64}, whole, {0, 0}},
        // Panels and docks are not covered.
        {{100, 860}, {80, 80}, bottomDock, {100, 760}},
        {{0, 0}, {64, 64}, topPanel, {0, 30}},
    };
    for (const Case& c : cases) {
        const QPoint place = IconizeWnd::placement(screen, c.area, c.window, c.wanted);
        EXPECT_EQ(place, c.expected) << c.wanted.x() << "," << c.wanted.y() << " " << c.window.width();
        EXPECT_TRUE(c.area.contains(QRect(place, c.window)));
    }

    // The window itself goes where the document's status says, corrected on the real screen, in
    // either form and from the default position too.
    const QScreen* mainScreen = QGuiApplication::primaryScreen();
    const QSize real = mainScreen->geometry().size();
    const QRect area = mainScreen->availableGeometry();
    open();
    status()->iconizedWindowX(-10);
    status()->iconizedWindowY(real.height() + 1);
    IconizeWnd* iconized = iconize();
    ASSERT_NE(iconized, nullptr);
    EXPECT_EQ(iconized->Left(), real.width() - 64 - 5);
    EXPECT_EQ(iconized->Top(), real.height() - 190);
    iconized->Close();
    processDeletes();

    window->TMCNT_Start(); // the pane form
    const std::int32_t defaultLeft = real.width() - 64 - 5;
    const std::int32_t defaultTop = real.height() - 190;
    for (const QPoint stored :
         {QPoint(defaultLeft, defaultTop), QPoint(real.width() - 1, real.height() - 1)}) {
        status()->iconizedWindowX(stored.x());
        status()->iconizedWindowY(stored.y());
        iconized = iconize();
        ASSERT_NE(iconized, nullptr);
        ASSERT_NE(iconized->pane(), nullptr);
        EXPECT_EQ(iconized->geometry().size(), QSize(80, 80));
        EXPECT_TRUE(area.contains(iconized->geometry())) << iconized->Left() << "," << iconized->Top();
        EXPECT_EQ(iconized->Left() + 80, area.right() + 1) << "moved in only as far as the edge";
        iconized->Close();
        processDeletes();
    }
}

TEST_F(IconizeWndTest, APressClosesItShowsTheTimerWindowAndKeepsThePosition) {
    open();
    window->TMCNT_Start(); // the stopwatch runs: the pane form
    IconizeWnd* iconized = iconize();
    ASSERT_NE(iconized, nullptr);
    QPointer<IconizeWnd> guard(iconized);
    auto* timer = dynamic_cast<TimerLabel*>(window->shownTimer());
    StaticText* paneTime = iconized->pane()->timeText();
    EXPECT_EQ(timer->gMirroredDisplay, paneTime);
    iconized->move(120, 130); // the user moves it by its title bar
    const QPoint moved(iconized->Left(), iconized->Top());
    // A press on the pane's text reaches the window.
    QTest::mouseClick(iconized->pane()->statusText(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(timer->gMirroredDisplay.isNull()) << "the timer no longer writes into the pane";
    EXPECT_EQ(status()->iconizedWindowX(), moved.x());
    EXPECT_EQ(status()->iconizedWindowY(), moved.y());
    processDeletes();
    EXPECT_TRUE(guard.isNull());

    // The next iconizing opens where the last one was left.
    iconized = iconize();
    ASSERT_NE(iconized, nullptr);
    EXPECT_EQ(QPoint(iconized->Left(), iconized->Top()), moved);
}

TEST_F(IconizeWndTest, ThePointerOverItMakesItOpaque) {
    open();
    IconizeWnd* iconized = iconize();
    ASSERT_NE(iconized, nullptr);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(iconized, &enter);
    EXPECT_FLOAT_EQ(opacity(*iconized), 1.0f);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(iconized, &leave);
    EXPECT_FLOAT_EQ(opacity(*iconized), 0.8f);
}

TEST_F(IconizeWndTest, ReopeningTheApplicationClosesItAndBringsTheTimerWindowBack) {
    open();
    window->TMCNT_Start();
    QPointer<IconizeWnd> iconized = iconize();
    ASSERT_FALSE(iconized.isNull());
    AppleEvent event;
    EXPECT_TRUE(app->Event_HandleAppleEvent(event, "aevt", "rapp"));
    EXPECT_TRUE(window->isVisible());
    processDeletes();
    EXPECT_TRUE(iconized.isNull());
}

// Quitting closes every shown window; the iconized one shows its timer window, which then closes
// like every other and saves its document.
TEST_F(IconizeWndTest, QuittingClosesItAndTheTimerWindowBehindIt) {
    for (const bool sessionEnds : {false, true}) {
        SCOPED_TRACE(sessionEnds);
        host->withoutQuestions = sessionEnds;
        host->closedUids.clear();
        const QString saved = supportDir.filePath("TimerInfo.tmr");
        QDir(saved).removeRecursively();
        open(nullptr, 0); // the default document, saved into the support folder when it closes
        const QString uid = window->document()->uid();
        QPointer<IconizeWnd> iconized = iconize();
        ASSERT_FALSE(iconized.isNull());
        QApplication::closeAllWindows();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(host->closedUids, QStringList{uid});
        EXPECT_TRUE(QFileInfo::exists(saved));
        processDeletes();
        EXPECT_TRUE(iconized.isNull());
    }
}

// The timer window closes while it is iconized (a quit decided its close, its question held up by an
// action's wait until then): the iconized window goes with it, shows nothing and brings nothing to
// the front; the place the user gave it is the one the closing document keeps.
TEST_F(IconizeWndTest, ItsTimerWindowClosingClosesItWithoutShowingIt) {
    const auto processes = kindtest::installOwnProcess();
    open();
    QPointer<IconizeWnd> iconized = iconize();
    ASSERT_FALSE(iconized.isNull());
    ASSERT_FALSE(window->isVisible());
    iconized->move(120, 130); // the user moves it by its title bar
    const QPoint moved(iconized->Left(), iconized->Top());
    // No timer runs: the close asks nothing.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(status()->iconizedWindowX(), moved.x());
    EXPECT_EQ(status()->iconizedWindowY(), moved.y());
    EXPECT_FALSE(window->isVisible()) << "the closed timer window came back";
    EXPECT_TRUE(iconized.isNull() || !iconized->isVisible()) << "the iconized window stayed up";
    EXPECT_TRUE(processes->broughtToFront.empty());
    processDeletes();
    EXPECT_TRUE(iconized.isNull());
    ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
}

// Closing it by a press brings the application to the front; closing it because the application
// quits (File > Quit) does not.
TEST_F(IconizeWndTest, APressBringsTheApplicationToTheFrontAndTheApplicationsQuitDoesNot) {
    const auto processes = kindtest::installOwnProcess();
    open();
    IconizeWnd* iconized = iconize();
    ASSERT_NE(iconized, nullptr);
    MouseActions::click(iconized, 5, 5);
    EXPECT_EQ(processes->broughtToFront, std::vector<qint64>{kindtest::ownPid()});

    processes->broughtToFront.clear();
    QPointer<IconizeWnd> quitting = iconize();
    ASSERT_FALSE(quitting.isNull());
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_TRUE(quitting.isNull() || !quitting->isVisible());
    EXPECT_TRUE(processes->broughtToFront.empty());
    ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
}

} // namespace
