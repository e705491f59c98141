/*
 * Tests how TimerManager runs its tick, Event_Action: it raises MailLog when the log-mail moment
 * has strictly passed, then calls Update on each pushed timer in push order. A throw from either
 * step goes to the current UnhandledExceptionHandler and ends that tick. The fixture installs a
 * recording handler and writes both mail and updates into one shared log, so their order can be
 * checked. TearDown clears the handler and the mail settings so later tests see the defaults.
 * Other tests cover the list operations, active-timer queries, the settings-driven next moment and
 * the framework timer modes on a real clock.
 */
#include "timers/TimerManager.h"

#include "platform/EventLoop.h"
#include "platform/RuntimeException.h"
#include "platform/UnhandledExceptionHandler.h"
#include "timers/IdleTimer.h"
#include "timers/MailLogSettings.h"
#include "timers/TimerSimpleClock.h"
#include "timers/TimerTestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// A timer that only records its updates (into a shared log) and can be told to fail or run.
class FakeTimer : public IdleTimer {
public:
    // The base is built from the parameter before the member takes it by move, because base
    // classes are initialized before members.
    FakeTimer(QString name, QStringList* log) : IdleTimer(name), name(std::move(name)), log(log) {}

    void Update() override {
        // With a null log the timer only counts its updates.
        if (log)
            log->append("update " + name);
        ++updates;
        // The hook runs after logging and counting, so a hook that throws still leaves "update a"
        // in the log.
        if (onUpdate)
            onUpdate();
    }
    bool IsRunning() const override { return running; }
    bool isResettable() const override { return true; }

    QString name;
    QStringList* log;
    bool running = false;
    int updates = 0;
    std::function<void()> onUpdate;
};

class RecordingExceptionHandler : public UnhandledExceptionHandler {
public:
    // Stored as code:message, e.g. "0:Nil object" for the nil-object exception.
    void handleException(std::int32_t code, const QString& message) override {
        handled.append(QString::number(code) + ":" + message);
    }
    QStringList handled;
};

class FixedMailLogSettings : public MailLogSettings {
public:
    FixedMailLogSettings(bool send, double rate) : send(send), rate(rate) {}
    bool eventLogSend() const override { return send; }
    double eventLogSendRate() const override { return rate; }
    bool send;
    double rate;
};

class TimerManagerTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        handler = std::make_shared<RecordingExceptionHandler>();
        UnhandledExceptionHandler::setCurrent(handler);
        // Mail goes into the same log as the updates, so a test can check that mail comes before
        // the first update.
        QObject::connect(&manager, &TimerManager::MailLog, [this] { log.append("mail"); });
    }
    void TearDown() override {
        UnhandledExceptionHandler::setCurrent(nullptr);
        MailLogSettings::setCurrent(nullptr);
        TimerFixture::TearDown();
    }

    QStringList log;
    TimerManager manager;
    // Both fakes keep a pointer to log, which is declared before them.
    FakeTimer a{"a", &log};
    FakeTimer b{"b", &log};
    std::shared_ptr<RecordingExceptionHandler> handler;
};

TEST_F(TimerManagerTest, MailLogIsRaisedOnlyOnceTheMomentHasStrictlyPassed) {
    struct Case {
        double nextMoment; // relative to now; 0 and below stand for themselves
        bool absolute;
        bool raised;
    };
    const Case cases[] = {
        {0, true, false},    {-5, true, false}, {0, false, false}, // equal to the current moment
        {-0.5, false, true},                                       // passed half a second ago
        {10, false, false},                                        // still ahead
    };
    for (const Case& c : cases) {
        log.clear();
        // Relative moments are added to the fake clock's now, so -0.5 gives a moment half a second
        // past, the only case raised.
        manager.logMail().nextMoment(c.absolute ? c.nextMoment : clock->nowSeconds() + c.nextMoment);
        manager.Event_Action();
        EXPECT_EQ(log.contains("mail"), c.raised) << c.nextMoment << (c.absolute ? " absolute" : " relative");
    }
}

TEST_F(TimerManagerTest, MailLogComesAtEveryTickUntilTheHolderMovesIt) {
    // A moment equal to now is not raised on this first tick. After each 6-tick advance it is
    // strictly past, and the manager never moves it, so each of the three later ticks raises mail.
    manager.logMail().nextMoment(clock->nowSeconds());
    manager.Event_Action();
    EXPECT_TRUE(log.isEmpty());
    for (int i = 0; i < 3; ++i) {
        clock->advanceTicks(6);
        manager.Event_Action();
    }
    EXPECT_EQ(log, (QStringList{"mail", "mail", "mail"}));
    EXPECT_EQ(manager.logMail().nextMoment(), kStartSeconds); // the manager never moves it
}

TEST_F(TimerManagerTest, TickRaisesMailLogFirstThenUpdatesInPushOrder) {
    manager.Push(&a);
    manager.Push(&b);
    // A duplicate push is updated again in the same tick, while the null push adds no update.
    manager.Push(&a);
    manager.Push(nullptr);
    manager.logMail().nextMoment(clock->nowSeconds() - 1);
    manager.Event_Action();
    EXPECT_EQ(log, (QStringList{"mail", "update a", "update b", "update a"}));
}

TEST_F(TimerManagerTest, TimerRegisteredByAnUpdateIsUpdatedInTheSameTick) {
    // The guard pushes b only once; b still being updated shows the tick reads list entries added
    // during it.
    a.onUpdate = [this] {
        if (b.updates == 0 && manager.List().size() == 1)
            manager.Push(&b);
    };
    manager.Push(&a);
    manager.Event_Action();
    EXPECT_EQ(log, (QStringList{"update a", "update b"}));
}

TEST_F(TimerManagerTest, FailingUpdateEndsTheTickAndTheNextTickRunsNormally) {
    bool fail = true;
    // Throws on the first call only. That tick stops after a, and the next tick updates both
    // timers without a second handled entry.
    a.onUpdate = [&] {
        if (fail) {
            fail = false;
            throw NilObjectException();
        }
    };
    manager.Push(&a);
    manager.Push(&b);
    manager.Event_Action();
    EXPECT_EQ(handler->handled, QStringList{"0:Nil object"});
    EXPECT_EQ(log, QStringList{"update a"});

    manager.Event_Action();
    EXPECT_EQ(log, (QStringList{"update a", "update a", "update b"}));
    EXPECT_EQ(handler->handled.size(), 1);
}

TEST_F(TimerManagerTest, FailingMailLogHandlerIsHandledToo) {
    // Mail comes before the updates, so this throw ends the tick before a is updated; moment 1 is
    // long past.
    QObject::connect(&manager, &TimerManager::MailLog, [] { throw RuntimeException("no mail", 7); });
    manager.Push(&a);
    manager.logMail().nextMoment(1);
    manager.Event_Action();
    EXPECT_EQ(handler->handled, QStringList{"7:no mail"});
    EXPECT_EQ(a.updates, 0);
}

TEST_F(TimerManagerTest, ListOperations) {
    EXPECT_EQ(manager.Pop(), nullptr);
    manager.Push(&a);
    manager.Push(&b);

    // List(list) appends the registered timers after what the vector already holds: {b, b} becomes
    // {b, b, a, b}.
    std::vector<TimerServiceInterface*> list{&b, &b};
    manager.List(list);
    EXPECT_EQ(list, (std::vector<TimerServiceInterface*>{&b, &b, &a, &b}));

    // The manager's own list: a change to it changes the registered timers.
    manager.List().push_back(&a);
    manager.Event_Action();
    EXPECT_EQ(log, (QStringList{"update a", "update b", "update a"}));

    // Pop takes from the end: the a pushed above, then b, leaving the first a for Clear.
    EXPECT_EQ(manager.Pop(), &a);
    EXPECT_EQ(manager.Pop(), &b);
    manager.Clear();
    EXPECT_TRUE(manager.List().empty());
}

TEST_F(TimerManagerTest, ActiveTimersCountSimpleClocksButHasTimerActiveDoesNot) {
    auto simpleClock = openTimer<TimerSimpleClock>();
    manager.Push(&a);
    manager.Push(simpleClock.get());
    EXPECT_FALSE(manager.hasTimerActive());

    // A running simple clock is appended by activeTimers but ignored by hasTimerActive; a is not
    // running yet, so it is not listed.
    simpleClock->Start();
    std::vector<TimerServiceInterface*> active{&b};
    manager.activeTimers(active);
    EXPECT_EQ(active, (std::vector<TimerServiceInterface*>{&b, simpleClock.get()}));
    EXPECT_FALSE(manager.hasTimerActive());

    a.running = true;
    EXPECT_TRUE(manager.hasTimerActive());
}

TEST_F(TimerManagerTest, DestroyedTimerDropsOutOfTheList) {
    auto simpleClock = openTimer<TimerSimpleClock>();
    manager.Push(&a);
    manager.Push(simpleClock.get());
    manager.Push(simpleClock.get());
    // Destroying the clock removes both of its entries.
    simpleClock.reset();
    EXPECT_EQ(manager.List(), std::vector<TimerServiceInterface*>{&a});
    manager.Event_Action();
    EXPECT_EQ(a.updates, 1);
}

TEST_F(TimerManagerTest, NextMailLogMomentFollowsTheSettings) {
    manager.NextMailLogChanged();
    // With no settings installed, sending is off, so the moment is 0.
    EXPECT_EQ(manager.logMail().nextMoment(), 0); // by default no log mail

    MailLogSettings::setCurrent(std::make_shared<FixedMailLogSettings>(true, 86400));
    manager.NextMailLogChanged();
    // Sending on gives now plus the rate: kStartSeconds + 86400.
    EXPECT_EQ(manager.logMail().nextMoment(), kStartSeconds + 86400);

    MailLogSettings::setCurrent(std::make_shared<FixedMailLogSettings>(false, 3600));
    manager.NextMailLogChanged();
    EXPECT_EQ(manager.logMail().nextMoment(), 0);
}

TEST_F(TimerManagerTest, DefaultMailLogSettings) {
    EXPECT_EQ(MailLogSettings::kSendKey, "sendEvtLog");
    EXPECT_EQ(MailLogSettings::kRateKey, "sendEvtLogRate");
    EXPECT_FALSE(MailLogSettings::current().eventLogSend());
    EXPECT_EQ(MailLogSettings::current().eventLogSendRate(), 86400);
}

TEST_F(TimerManagerTest, FrameworkTimerModes) {
    // Real ticks are needed because the modes rely on the framework timer.
    Clock::setCurrent(nullptr); // real ticks
    manager.Push(&a);
    EXPECT_EQ(manager.Mode(), TimerManager::kModeOff);
    manager.Period(10);

    // Single mode fires one update and then turns itself off.
    manager.Mode(TimerManager::kModeSingle);
    DoEvents(100);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(manager.Mode(), TimerManager::kModeOff);

    manager.Mode(TimerManager::kModeMultiple);
    QElapsedTimer waited;
    waited.start();
    // Waits up to 5 s for at least four repeated updates.
    while (a.updates < 4 && waited.elapsed() < 5000)
        DoEvents(20);
    EXPECT_GE(a.updates, 4);

    manager.Mode(TimerManager::kModeOff);
    const int updates = a.updates;
    // Once off, 60 ms of events bring no update.
    DoEvents(60);
    EXPECT_EQ(a.updates, updates);
}

} // namespace
