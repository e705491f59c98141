/*
 * Tests the alert window a timer action shows: it opens without blocking, lays out its text,
 * picture and OK button, floats above other windows, and deletes itself when its button is pressed
 * or its message is empty. The fixture installs a recording attention service before each test. On
 * teardown it closes every visible alert window, runs the deferred deletions so closed windows are
 * really destroyed, and clears each global service it or a test set. Small fakes let a test read
 * what reaches the unhandled-exception handler and make the attention withdrawal throw. Whether
 * the withdrawal is expected depends on the application's state, since it happens only in the
 * background.
 */
#include "windows/secondary/AlertWindow.h"
#include "foundation/FoundationFixture.h"
#include "gui/Canvas.h"
#include "gui/PushButton.h"
#include "macsys/AttentionService.h"
#include "macsys/RecordingAttentionService.h"
#include "macsys/ZRK_LibMacProcesses.h"
#include "platform/UnhandledExceptionHandler.h"
#include "support/DeferredDeletes.h"
#include "timers/ActionFactory.h"
#include "timers/ActionNone.h"
#include "windows/secondary/AlertWindowPresenter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Stores each report as "code message" so a test can compare the whole list at once; code 0 with
// "no session bus" becomes "0 no session bus".
class RecordingExceptionHandler final : public UnhandledExceptionHandler {
public:
    void handleException(std::int32_t code, const QString& message) override {
        reports.append(QStringLiteral("%1 %2").arg(code).arg(message));
    }
    QStringList reports;
};

// Qt lists hidden top-level widgets too, so the visibility check leaves out a closed window that
// still waits for its deferred deletion.
QList<AlertWindow*> openAlertWindows() {
    QList<AlertWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* alert = qobject_cast<AlertWindow*>(widget); alert && alert->isVisible())
            windows.append(alert);
    }
    return windows;
}

// An attention service whose withdrawal fails with an exception that no layer below catches.
class FailingAttentionService final : public AttentionService {
public:
    bool start() override { return true; }
    bool stop() override { throw std::runtime_error("no session bus"); }
};

// Any state other than Qt::ApplicationActive counts, so hidden and suspended also count as
// background; a test run may be in either state, and the tests adapt to it.
bool inBackground() {
    return QGuiApplication::applicationState() != Qt::ApplicationActive;
}

class AlertWindowTest : public FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        // A fresh recording service each test keeps counts such as stops at zero at the start; a
        // test may install its own, and TearDown clears whichever is current.
        AttentionService::setCurrent(attention);
    }
    std::shared_ptr<RecordingAttentionService> attention = std::make_shared<RecordingAttentionService>();

    // Windows are closed and their deletions processed while the test's services are still
    // installed, so any work done on close still finds them. Resetting nmRecPtr drops whatever
    // NMBounceIconInDock may have left for the next test.
    void TearDown() override {
        for (AlertWindow* window : openAlertWindows())
            window->close();
        processDeletes();
        ZRK_LibMacProcesses::nmRecPtr = nullptr;
        AttentionService::setCurrent(nullptr);
        ActionAlertPresenter::setCurrent(nullptr);
        UnhandledExceptionHandler::setCurrent(nullptr);
        FoundationFixture::TearDown();
    }
};

TEST_F(AlertWindowTest, ShowsTheMessagePictureAndOkButtonWithoutBlocking) {
    QPointer<AlertWindow> window = new AlertWindow("Tea is ready");
    EXPECT_FALSE(window->isVisible());
    window->Show(); // returns at once: no dialog loop runs
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->message(), "Tea is ready");
    EXPECT_EQ(window->okButton()->text(), "OK");
    EXPECT_TRUE(window->okButton()->isDefault());
    ASSERT_NE(window->picture()->backdrop(), nullptr);
    // The backdrop is 64×64 logical pixels scaled by the device pixel ratio, so at a ratio of 2
    // the image is 128×128.
    EXPECT_EQ(window->picture()->backdrop()->image().size(), QSize(64, 64) * window->picture()->pixelRatio());
}

// The application's picture stands on the window's background, with no white square around it.
TEST_F(AlertWindowTest, ThePictureStandsOnTheWindowsBackground) {
    QPointer<AlertWindow> window = new AlertWindow("Tea is ready");
    window->Show();
    Canvas* const picture = window->picture();
    const QImage drawn = picture->grab().toImage();
    const QColor background = picture->palette().color(QPalette::Window);
    // On a white background a white square around the picture could not be told apart from the
    // window, and the corner checks would prove nothing.
    ASSERT_NE(background, QColor(Qt::white)) << "the test needs a background that is not white";
    const qreal ratio = drawn.devicePixelRatio();
    // Each corner lies one pixel inside the 64-pixel picture and is scaled to device pixels before
    // reading; the point (32, 40) lies on the drawn picture itself.
    for (const QPoint corner : {QPoint(1, 1), QPoint(62, 1), QPoint(1, 62), QPoint(62, 62)})
        EXPECT_EQ(drawn.pixelColor(corner * ratio), background) << corner.x() << "," << corner.y();
    EXPECT_NE(drawn.pixelColor(QPoint(32, 40) * ratio), background) << "the picture is drawn";
    window->close();
}

// A small window of fixed size that floats above every application, with no close box: the button
// is the one way out, and Return presses it.
TEST_F(AlertWindowTest, FloatsAboveEveryWindowAndOnlyItsButtonClosesIt) {
    QPointer<AlertWindow> window = new AlertWindow("A rather long alert text that has to wrap over more "
                                                   "than one line of the window's text box to be read");
    window->Show();
    EXPECT_EQ(window->size(), QSize(450, 140));
    EXPECT_FALSE(window->Resizable());
    EXPECT_EQ(window->Title(), "Tarvex Timer Alert") << "a title bar names the window";
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(window->frameGeometry().center(), screen->availableGeometry().center()) << "on the main screen";
    const auto* text = window->findChild<QLabel*>("StaticText1");
    ASSERT_NE(text, nullptr);
    // The label keeps this rectangle however long the text is; word wrap lets the long message run
    // over several lines inside it.
    EXPECT_EQ(text->geometry(), QRect(96, 14, 334, 66)) << "the design's size whatever the text";
    EXPECT_TRUE(text->wordWrap());
    // Return presses the default OK button. The window is only scheduled for deletion, so the
    // QPointer becomes null after processDeletes runs.
    QTest::keyClick(window.data(), Qt::Key_Return);
    processDeletes();
    EXPECT_TRUE(window.isNull());
}

TEST_F(AlertWindowTest, AnEmptyMessageClosesTheWindowAtOnce) {
    // With an empty message, Show closes the window again at once, and it is deleted like one
    // closed by its button.
    QPointer<AlertWindow> window = new AlertWindow(QString());
    window->Show();
    EXPECT_FALSE(window->isVisible());
    processDeletes();
    EXPECT_TRUE(window.isNull());
}

TEST_F(AlertWindowTest, TheButtonClosesAndDeletesTheWindow) {
    // This sets up a pending attention request that the button can withdraw.
    ZRK_LibMacProcesses::NMBounceIconInDock(true); // a timer asked for attention
    QPointer<AlertWindow> window = new AlertWindow("Done");
    window->Show();
    window->okButton()->click();
    processDeletes();
    EXPECT_TRUE(window.isNull());
    // The attention request is withdrawn only when the application is in the background.
    EXPECT_EQ(attention->stops, inBackground() ? 1 : 0);
}

TEST_F(AlertWindowTest, AFailureInTheButtonHandlerGoesToTheExceptionHandler) {
    // The failing service throws only from stop, and stop is reached only in the background, so in
    // the foreground this test would check nothing.
    if (!inBackground())
        GTEST_SKIP() << "the attention request is withdrawn only in the background";
    auto handler = std::make_shared<RecordingExceptionHandler>();
    UnhandledExceptionHandler::setCurrent(handler);
    AttentionService::setCurrent(std::make_shared<FailingAttentionService>());
    ZRK_LibMacProcesses::NMBounceIconInDock(true);
    QPointer<AlertWindow> window = new AlertWindow("Done");
    window->Show();
    window->okButton()->click(); // must not throw through the event handler
    // The exception reaches the handler with code 0 and its what() text; if it escaped click() the
    // test would fail before this line.
    EXPECT_EQ(handler->reports, QStringList({"0 no session bus"}));
}

TEST_F(AlertWindowTest, ThePresenterShowsANewWindowPerAlert) {
    // This makes an AlertWindowPresenter the current ActionAlertPresenter, which the cast below
    // checks.
    installAlertWindowPresenter();
    ASSERT_NE(dynamic_cast<AlertWindowPresenter*>(&ActionAlertPresenter::current()), nullptr);
    ActionAlertPresenter::current().showAlert("first");
    ActionAlertPresenter::current().showAlert("second");
    // An empty alert leaves no visible window, so only two messages are expected; the sort removes
    // any dependence on top-level widget order.
    ActionAlertPresenter::current().showAlert("");
    QStringList shown;
    for (const AlertWindow* window : openAlertWindows())
        shown.append(window->message());
    shown.sort();
    EXPECT_EQ(shown, QStringList({"first", "second"}));
}

TEST_F(AlertWindowTest, TheRunPathShowsTheAlertBeforeTheActionAndGoesOn) {
    installAlertWindowPresenter();
    // ActionNone does nothing itself. The alert shown before it stays open after ActionExecute
    // returns, because the window never waits for OK.
    const ActionPtr action = ActionFactory::NewAction("ActionNone");
    action->displayAlertBeforeExec(true);
    action->displayAlertMessage("Time is up");
    ActionFactory::ActionExecute(action);
    const QList<AlertWindow*> windows = openAlertWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->message(), "Time is up");
}

} // namespace
