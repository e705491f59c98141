// The events other programs send: the application's hook, and the same events as methods on the
// session bus (a private bus of the test's own), against a recording timer window and a real one.
#include "AppRealWindowFixture.h"
#include "AppShellFixture.h"
#include "app/AppDBusService.h"
#include "app/AppTimerWindowHost.h"
#include "app/MainWindowFactory.h"
#include "gui/CheckBox.h"
#include "gui/Window.h"
#include "gui/WindowList.h"
#include "macsys/PrivateBus.h"
#include "platform/AppleEvent.h"
#include "platform/Clock.h"
#include "platform/ManualClock.h"
#include "support/MouseActions.h"
#include "timers/TimerServiceInterface.h"
#include "windows/host/TimerWindowCompanions.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/secondary/FullScreenWindow.h"
#include "windows/timer/MainWindow.h"
#include "windows/timer/ScriptableTimerWindow.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <set>

namespace {

// A timer window as the events see it: it records each operation and answers a target time.
class RecordingScriptedWindow final : public Window, public ScriptableTimerWindow {
public:
    RecordingScriptedWindow() {
        setAttribute(Qt::WA_DeleteOnClose);
        resize(200, 100);
    }
    void TMCNT_Start() override { calls << "start"; }
    void TMCNT_Stop() override { calls << "stop"; }
    void TMCNT_Reset() override { calls << "reset"; }
    void TMCNT_SelectTimer(std::int32_t page) override { calls << QString("select %1").arg(page); }
    std::int32_t TMCNT_TimerStopTime() override {
        calls << "get";
        return stopTime;
    }
    bool TMCNT_TimerStopTime(std::int32_t seconds) override {
        calls << QString("set %1").arg(seconds);
        if (locked)
            return false;
        stopTime = seconds;
        return true;
    }
    void TMCNT_FullScreenMode() override { calls << "fullscreen"; }

    QStringList calls;
    std::int32_t stopTime = 300;
    bool locked = false;
};

// The full-screen and iconized windows as the events see them.
class SuiteCompanions final : public TimerWindowCompanions {
public:
    void FullScreenDisplay(TimerServiceInterface* timer) override {
        calls << (timer ? "fullscreen" : "fullscreen closed");
    }
    bool IsIconizedWindow(const Window* window) const override { return iconized.count(window) > 0; }

    QStringList calls;
    std::set<const Window*> iconized;
};

// A plain window of another kind (an About window, say).
class OtherWindow final : public Window {
public:
    OtherWindow() {
        setAttribute(Qt::WA_DeleteOnClose);
        resize(100, 100);
    }
};

} // namespace

class AppEventSuiteTest : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        companions = std::make_shared<SuiteCompanions>();
        TimerWindowCompanions::setCurrent(companions);
        start();
        // The document window the application opened is not a scripted one; tests put their own in
        // front of it, or close it.
    }

    void TearDown() override {
        for (const QPointer<Window>& window : extraWindows)
            delete window.data();
        TimerWindowCompanions::setCurrent(nullptr);
        AppShellFixture::TearDown();
    }

    template <typename T> T* show() {
        auto* window = new T();
        extraWindows.emplace_back(window);
        window->Show();
        QApplication::setActiveWindow(window);
        return window;
    }

    // Closes every window; one that stays listed (a hidden window an earlier test left behind) is
    // deleted, so that no window is left.
    void closeEveryWindow() {
        std::vector<QPointer<Window>> open;
        for (int i = 0; i < WindowList::count(); ++i)
            open.emplace_back(WindowList::at(i));
        for (const QPointer<Window>& window : open)
            if (window)
                window->Close();
        while (WindowList::count() > 0)
            delete WindowList::at(0);
    }

    struct Outcome {
        bool handled;
        std::optional<std::int32_t> reply;
        std::int32_t error;
    };
    Outcome send(const QString& eventClass, const QString& eventID, const QVariant& parameter = {}) {
        AppleEvent event;
        if (parameter.isValid())
            event.setParameter(AppleEvent::kDirectParameter, parameter);
        const bool handled = app->Event_HandleAppleEvent(event, eventClass, eventID);
        return {handled, event.replyInteger(), event.errorNumber()};
    }

    std::shared_ptr<SuiteCompanions> companions;
    std::vector<QPointer<Window>> extraWindows;
};

TEST_F(AppEventSuiteTest, EachEventActsOnTheFrontmostTimerWindowOnly) {
    struct Case {
        const char* id;
        QVariant parameter;
        const char* call;
        std::optional<std::int32_t> reply;
    };
    const Case cases[] = {
        {"RUNT", {}, "start", std::nullopt},
        {"STPT", {}, "stop", std::nullopt},
        {"RESE", {}, "reset", std::nullopt},
        {"SLTM", 2, "select 2", std::nullopt},
        // The page goes on unchanged; the window decides what a page outside 0-3 means.
        {"SLTM", 7, "select 7", std::nullopt},
        {"GSTP", {}, "get", 300},
        {"SSTP", 90, "set 90", std::nullopt},
        {"FLSC", true, "fullscreen", std::nullopt},
    };
    auto* behind = show<RecordingScriptedWindow>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* front = show<RecordingScriptedWindow>();
        const Outcome outcome = send("KZRW", c.id, c.parameter);
        EXPECT_TRUE(outcome.handled);
        EXPECT_EQ(outcome.reply, c.reply);
        EXPECT_EQ(outcome.error, 0);
        EXPECT_EQ(front->calls, QStringList{c.call});
        front->Close();
    }
    EXPECT_TRUE(behind->calls.isEmpty());
}

TEST_F(AppEventSuiteTest, AnotherWindowInFrontTakesTheEventsWithoutEffect) {
    auto* timerWindow = show<RecordingScriptedWindow>();
    show<OtherWindow>();
    for (const char* id : {"RUNT", "STPT", "RESE", "GSTP", "FLSC"}) {
        SCOPED_TRACE(id);
        const Outcome outcome = send("KZRW", id, QString(id) == "FLSC" ? QVariant(true) : QVariant());
        EXPECT_TRUE(outcome.handled);
        EXPECT_FALSE(outcome.reply.has_value());
    }
    EXPECT_TRUE(send("KZRW", "SLTM", 1).handled);
    EXPECT_TRUE(send("KZRW", "SSTP", 10).handled);
    EXPECT_TRUE(timerWindow->calls.isEmpty());
    EXPECT_TRUE(companions->calls.isEmpty());
}

TEST_F(AppEventSuiteTest, EventsOutsideTheSuiteOrWithNoWindowAreNotHandled) {
    auto* front = show<RecordingScriptedWindow>();
    EXPECT_FALSE(send("KZRW", "XXXX").handled);
    EXPECT_FALSE(send("KZRW", "runt").handled);
    EXPECT_FALSE(send("aevt", "oapp").handled);
    EXPECT_FALSE(send("core", "RUNT").handled);
    EXPECT_TRUE(front->calls.isEmpty());

    closeEveryWindow();
    ASSERT_EQ(WindowList::count(), 0);
    for (const char* id : {"RUNT", "STPT", "RESE", "SLTM", "FLSC", "GSTP", "SSTP"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(send("KZRW", id, 1).handled);
    }
    // The reopen event needs no window.
    EXPECT_TRUE(send("aevt", "rapp").handled);
}

TEST_F(AppEventSuiteTest, ATargetTimeForALockedTimerIsRefusedAndChangesNothing) {
    auto* front = show<RecordingScriptedWindow>();
    front->locked = true;
    const Outcome outcome = send("KZRW", "SSTP", 45);
    EXPECT_TRUE(outcome.handled);
    EXPECT_EQ(outcome.error, App::kLockedTimerError);
    EXPECT_EQ(front->stopTime, 300);
}

TEST_F(AppEventSuiteTest, ANegativeTargetTimeIsRefusedBeforeItReachesTheWindow) {
    auto* front = show<RecordingScriptedWindow>();
    for (const int seconds : {-1, -11648, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(seconds);
        const Outcome outcome = send("KZRW", "SSTP", seconds);
        EXPECT_TRUE(outcome.handled);
        EXPECT_EQ(outcome.error, App::kNegativeTimeError);
    }
    // Zero is a target time like any other.
    EXPECT_EQ(send("KZRW", "SSTP", 0).error, 0);
    EXPECT_EQ(front->calls, QStringList{"set 0"});
    EXPECT_EQ(front->stopTime, 0);
}

TEST_F(AppEventSuiteTest, FullScreenOnlyWhereItApplies) {
    struct Case {
        bool fullScreenMode;
        bool on;
        bool timerInFront;
        QStringList windowCalls;
        bool fullScreenAfter;
    };
    const Case cases[] = {
        {false, true, true, {"fullscreen"}, false},
        {true, true, true, {}, true},
        {false, true, false, {}, false},
        // Off closes the full-screen window whatever is in front.
        {true, false, false, {}, false},
        {true, false, true, {}, false},
        {false, false, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fullScreenMode << c.on << c.timerInFront);
        auto* timerWindow = show<RecordingScriptedWindow>();
        if (c.fullScreenMode) {
            // The full-screen window opened with nothing on show yet, behind the others.
            FullScreenWindow::instance();
            timerWindow->Show();
            QApplication::setActiveWindow(timerWindow);
        }
        if (!c.timerInFront)
            show<OtherWindow>();
        ASSERT_EQ(app->fullScreenMode(), c.fullScreenMode);
        EXPECT_TRUE(send("KZRW", "FLSC", c.on).handled);
        EXPECT_EQ(timerWindow->calls, c.windowCalls);
        EXPECT_EQ(app->fullScreenMode(), c.fullScreenAfter);
        FullScreenWindow::closeOpenWindow();
        timerWindow->Close();
    }
}

TEST_F(AppEventSuiteTest, ReopenClosesTheIconizedWindowsOnly) {
    QPointer<Window> first = show<OtherWindow>();
    QPointer<Window> other = show<RecordingScriptedWindow>();
    QPointer<Window> second = show<OtherWindow>();
    companions->iconized = {first.data(), second.data()};
    EXPECT_TRUE(send("aevt", "rapp").handled);
    // Closed (their deletion follows on the event loop).
    ASSERT_FALSE(first.isNull() || second.isNull() || other.isNull());
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(other->isVisible());
}

// The application's service on a bus of the test's own, and calls to it from another connection.
class SuiteOnBus {
public:
    static void startBus() { bus = std::make_unique<PrivateBus>(); }
    static void stopBus() { bus.reset(); }
    static bool available() { return bus && !bus->address().isEmpty(); }

    // Puts service on the bus, answering with the application's event hook.
    void serve(App& app, std::unique_ptr<AppDBusService> newService = std::make_unique<AppDBusService>()) {
        stop();
        service = std::move(newService);
        service->handleAppleEvent = [&app](AppleEvent& event, const QString& eventClass,
                                           const QString& eventID) {
            return app.Event_HandleAppleEvent(event, eventClass, eventID);
        };
        ASSERT_EQ(service->claim(QDBusConnection::connectToBus(bus->address(), "suite-service")),
                  AppDBusService::Claim::Owned);
    }

    void stop() {
        service.reset();
        QDBusConnection::disconnectFromBus("suite-service");
        QDBusConnection::disconnectFromBus("suite-caller");
    }

    // Calls method on the service from another connection; the event loop runs meanwhile, so that
    // this process can answer.
    static QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(ApplicationId(), AppDBusService::objectPath(),
                                                              AppDBusService::interfaceName(), method);
        message.setArguments(arguments);
        return QDBusConnection::connectToBus(bus->address(), "suite-caller")
            .call(message, QDBus::BlockWithGui);
    }

    // The target time GSTP answered; empty when it answered none or an error.
    static QList<int> targetTime() { return qdbus_cast<QList<int>>(call("GSTP").arguments().value(0)); }

    static inline std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<AppDBusService> service;
};

// Fixture with the application's service served on the bus for every test.
template <typename Fixture> class ServedOnBus : public Fixture {
protected:
    static void SetUpTestSuite() { SuiteOnBus::startBus(); }
    static void TearDownTestSuite() { SuiteOnBus::stopBus(); }

    void SetUp() override {
        if (!SuiteOnBus::available())
            GTEST_SKIP() << "no dbus-daemon to run a private bus";
        Fixture::SetUp();
        onBus.serve(*this->app);
    }

    void TearDown() override {
        onBus.stop();
        Fixture::TearDown();
    }

    static QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
        return SuiteOnBus::call(method, arguments);
    }

    SuiteOnBus onBus;
};

// The same events as methods of the application's service on a bus.
using AppEventBusTest = ServedOnBus<AppEventSuiteTest>;

TEST_F(AppEventBusTest, MethodsAnswerAsTheEventsDo) {
    auto* front = show<RecordingScriptedWindow>();
    EXPECT_EQ(call("RUNT").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(call("SLTM", {1}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(call("SSTP", {125}).type(), QDBusMessage::ReplyMessage);
    const QDBusMessage reply = call("GSTP");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(qdbus_cast<QList<int>>(reply.arguments().value(0)), QList<int>{125});
    EXPECT_EQ(call("FLSC", {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(call("rapp").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(front->calls, (QStringList{"start", "select 1", "set 125", "get", "fullscreen"}));

    // Another window in front: handled, and the target time has no value.
    show<OtherWindow>();
    const QDBusMessage empty = call("GSTP");
    ASSERT_EQ(empty.type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(qdbus_cast<QList<int>>(empty.arguments().value(0)).isEmpty());
}

TEST_F(AppEventBusTest, RefusalsAndUnhandledEventsAreErrors) {
    auto* front = show<RecordingScriptedWindow>();
    front->locked = true;
    const QDBusMessage refused = call("SSTP", {30});
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), AppDBusService::kErrorRefused);
    EXPECT_EQ(front->stopTime, 300);

    front->locked = false;
    const QDBusMessage negative = call("SSTP", {-11648});
    EXPECT_EQ(negative.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(negative.errorName(), AppDBusService::kErrorRefused);
    EXPECT_TRUE(negative.errorMessage().contains(QString::number(App::kNegativeTimeError)));
    EXPECT_EQ(front->stopTime, 300);

    closeEveryWindow();
    const QDBusMessage unhandled = call("RUNT");
    EXPECT_EQ(unhandled.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(unhandled.errorName(), AppDBusService::kErrorNotHandled);
    // A parameter of the wrong kind never reaches the application.
    EXPECT_EQ(call("SLTM", {QString("two")}).type(), QDBusMessage::ErrorMessage);
}

namespace {
// A service that takes every caller for another user.
class ForeignUserService final : public AppDBusService {
protected:
    std::uint32_t ownUserId() const override { return AppDBusService::ownUserId() + 1; }
};
} // namespace

TEST_F(AppEventBusTest, CallersOfAnotherUserAreRefused) {
    onBus.serve(*app, std::make_unique<ForeignUserService>());
    auto* front = show<RecordingScriptedWindow>();
    int opened = 0;
    onBus.service->openDocument = [&](const QString&) { ++opened; };
    for (const char* method : {"RUNT", "GSTP", "rapp"}) {
        const QDBusMessage answer = call(method);
        EXPECT_EQ(answer.type(), QDBusMessage::ErrorMessage) << method;
        EXPECT_EQ(answer.errorName(), "org.freedesktop.DBus.Error.AccessDenied") << method;
    }
    EXPECT_EQ(call("Open", {QStringList{"/tmp/a.tmr"}}).type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(front->calls.isEmpty());
    EXPECT_EQ(opened, 0);
}

TEST_F(AppEventBusTest, GdbusCallsAsAUserWouldType) {
    auto* front = show<RecordingScriptedWindow>();
    front->stopTime = 600;
    // gdbus runs while the event loop serves the call.
    const auto gdbus = [](const QStringList& arguments) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", SuiteOnBus::bus->address());
        program.setProcessEnvironment(environment);
        QEventLoop loop;
        QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&program, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        program.start("gdbus", QStringList{"call", "--session", "--dest", "org.tarvex.Timer", "--object-path",
                                           "/org/tarvex/Timer", "--method"} +
                                   arguments);
        loop.exec();
        program.waitForFinished(1000);
        return QString::fromUtf8(program.readAllStandardOutput()).trimmed();
    };
    if (QStandardPaths::findExecutable("gdbus").isEmpty())
        GTEST_SKIP() << "gdbus is not installed";
    EXPECT_EQ(gdbus({"org.tarvex.Timer.GSTP"}), "([600],)");
    EXPECT_EQ(gdbus({"org.tarvex.Timer.SLTM", "1"}), "()");
    EXPECT_EQ(gdbus({"org.tarvex.Timer.RUNT"}), "()");
    EXPECT_EQ(front->calls, (QStringList{"get", "select 1", "start"}));
}

// The real timer window behind the events, made by the application as the program makes it.
class AppEventRealWindowTest : public AppRealWindowFixture {
protected:
    bool send(const QString& eventID, const QVariant& parameter = {},
              std::optional<std::int32_t>* reply = nullptr, std::int32_t* error = nullptr) {
        AppleEvent event;
        if (parameter.isValid())
            event.setParameter(AppleEvent::kDirectParameter, parameter);
        const bool handled = app->Event_HandleAppleEvent(event, "KZRW", eventID);
        if (reply)
            *reply = event.replyInteger();
        if (error)
            *error = event.errorNumber();
        return handled;
    }
};

TEST_F(AppEventRealWindowTest, ACountDownSetStartedStoppedAndResetByEvents) {
    ASSERT_TRUE(send("SLTM", 1));
    EXPECT_EQ(window->shownPage(), 1);
    ASSERT_TRUE(send("SSTP", 90));
    std::optional<std::int32_t> reply;
    ASSERT_TRUE(send("GSTP", {}, &reply));
    EXPECT_EQ(reply, 90);

    ASSERT_TRUE(send("RUNT"));
    EXPECT_TRUE(window->shownTimer()->IsRunning());
    // A second start of a running timer does not stop it.
    ASSERT_TRUE(send("RUNT"));
    EXPECT_TRUE(window->shownTimer()->IsRunning());
    ASSERT_TRUE(send("STPT"));
    EXPECT_FALSE(window->shownTimer()->IsRunning());
    ASSERT_TRUE(send("RESE"));
    EXPECT_FALSE(window->shownTimer()->IsRunning());

    // Pages outside the four leave the window on a page it has.
    for (const int page : {3, 99, -1}) {
        ASSERT_TRUE(send("SLTM", page));
        EXPECT_GE(window->shownPage(), 0);
        EXPECT_LE(window->shownPage(), 3);
    }
}

TEST_F(AppEventRealWindowTest, ALockedTimerKeepsItsTargetAndAsksBeforeStarting) {
    ASSERT_TRUE(send("SLTM", 1));
    ASSERT_TRUE(send("SSTP", 60));
    // The user locks the timer (granted).
    authorization->answer = AuthorizationService::kGranted;
    MouseActions::click(window->findChild<CheckBox*>("CheckLockTimers"), 5, 8);
    ASSERT_TRUE(window->shownTimer()->lock());

    std::int32_t error = 0;
    ASSERT_TRUE(send("SSTP", 5, nullptr, &error));
    EXPECT_EQ(error, App::kLockedTimerError);
    std::optional<std::int32_t> reply;
    send("GSTP", {}, &reply);
    EXPECT_EQ(reply, 60);

    // Starting goes through the window's own path: a refused password leaves it stopped.
    const auto asked = authorization->rights.size();
    authorization->answer = AuthorizationService::kDenied;
    ASSERT_TRUE(send("RUNT"));
    EXPECT_FALSE(window->shownTimer()->IsRunning());
    EXPECT_GT(authorization->rights.size(), asked);
}

// The real timer window driven over the bus, as a script would.
using AppEventRealWindowBusTest = ServedOnBus<AppEventRealWindowTest>;

TEST_F(AppEventRealWindowBusTest, AScriptSetsStartsAndStopsTheCountDown) {
    EXPECT_EQ(call("SLTM", {1}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(window->shownPage(), 1);
    EXPECT_EQ(call("SSTP", {300}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(SuiteOnBus::targetTime(), QList<int>{300});
    EXPECT_EQ(call("RUNT").type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(window->shownTimer()->IsRunning());
    EXPECT_EQ(call("STPT").type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(window->shownTimer()->IsRunning());

    authorization->answer = AuthorizationService::kGranted;
    MouseActions::click(window->findChild<CheckBox*>("CheckLockTimers"), 5, 8);
    ASSERT_TRUE(window->shownTimer()->lock());
    const QDBusMessage refused = call("SSTP", {10});
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), AppDBusService::kErrorRefused);
    EXPECT_EQ(SuiteOnBus::targetTime(), QList<int>{300});

    // A negative time is refused whether or not the timer is locked.
    authorization->answer = AuthorizationService::kGranted;
    MouseActions::click(window->findChild<CheckBox*>("CheckLockTimers"), 5, 8);
    ASSERT_FALSE(window->shownTimer()->lock());
    EXPECT_EQ(call("SSTP", {-11648}).errorName(), AppDBusService::kErrorRefused);
    EXPECT_EQ(SuiteOnBus::targetTime(), QList<int>{300});

    // The window closed, nothing is left to drive.
    window->Close();
    EXPECT_EQ(call("RUNT").errorName(), AppDBusService::kErrorNotHandled);
}
