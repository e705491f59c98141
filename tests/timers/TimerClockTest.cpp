/*
 * Checks the alarm clock timer against a fake clock. A new alarm plays the system sound one hour
 * after the start. An alarm fires at its moment and turns off, and with daily repeat it moves to
 * the same wall-clock time on the next day, daylight saving included. An alarm whose moment passed
 * during a sleep fires once. The fixture links TimerEvents to the alarm, which logs start, stop,
 * timeover and action in order; remaining-time text goes to timeLeft; alarmAt installs a recording
 * action whose moment also sets pEndTime.
 */
#include "timers/TimerClock.h"

#include "timers/ActionNone.h"
#include "timers/ActionPlaySystemSnd.h"
#include "timers/SystemSounds.h"
#include "timers/TimerTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Makes the protected end moment, hold flag and status texts reachable for the checks.
class Alarm : public TimerClock {
public:
    explicit Alarm(QWidget* parent = nullptr) : TimerClock(parent) {}
    using TimerClock::pEndTime;
    using TimerClock::pIsPaused;
    using TimerClock::StatusActionDescription;
    using TimerClock::StatusTimeDescription;
};

// Converts a local wall-clock date and time to seconds through Date, so results follow the test's
// time zone and its daylight saving switches.
double local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return Date(year, month, day, hour, minute, second).totalSeconds();
}

class AlarmTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        alarm = openTimer<Alarm>();
        events = std::make_unique<TimerEvents>(*alarm);
        // The alarm writes its remaining-time text here; it is empty once the alarm has fired.
        alarm->pTleftReceiver = &timeLeft;
    }

    // An alarm at the given moment with a recording action.
    std::shared_ptr<RecordingAction> alarmAt(double moment) {
        // The recording action counts its runs and cancels; installing it as the action to fire
        // also moves pEndTime to its moment.
        auto action = events->recordingAlarm(moment);
        alarm->ActionToFire(action);
        return action;
    }

    void setNow(double moment) { clock->setNowSeconds(moment); }

    QString alarmLine(double moment) const {
        const Date date(moment);
        return date.longDate() + " at " + date.longTime();
    }

    std::unique_ptr<Alarm> alarm;
    std::unique_ptr<TimerEvents> events;
    StaticText timeLeft;
};

TEST_F(AlarmTest, NewAlarmRingsTheSystemSoundInOneHour) {
    const ActionPtr action = alarm->ActionToFire();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Name(), "PlaySystemSound");
    EXPECT_EQ(action->Parameter("URL").toString(), SystemSounds::defaultSoundPath());
    // kStartSeconds is the fake clock's start; the tests below treat it as 12:00 on 10 March 2024,
    // local time.
    EXPECT_EQ(action->ActionDate(), kStartSeconds + 3600);
    EXPECT_EQ(alarm->pEndTime, kStartSeconds + 3600);
    EXPECT_TRUE(alarm->IsValid());
    // With its display off, an alarm shows the moment it will ring, not the current time.
    EXPECT_EQ(alarm->text(), Date(kStartSeconds + 3600).longTime());
    EXPECT_FALSE(alarm->Repeat());
    EXPECT_EQ(alarm->ServiceID(), "Alarm Clock");
    EXPECT_EQ(alarm->displayName(), "Alarm Clock");
    EXPECT_FALSE(alarm->isResettable());
}

TEST_F(AlarmTest, WithoutTheSystemSoundTheDefaultActionDoesNothing) {
    // With the default sound path pointing nowhere, a new alarm gets ActionNone, still one hour
    // ahead.
    TimerDefaultSound::setPath("/nonexistent/complete.oga");
    auto other = openTimer<Alarm>();
    ASSERT_NE(other->ActionToFire(), nullptr);
    EXPECT_EQ(other->ActionToFire()->Name(), "ActionNone");
    EXPECT_EQ(other->ActionToFire()->ActionDate(), kStartSeconds + 3600);
}

TEST_F(AlarmTest, FiresAtItsMomentAndTurnsOff) {
    // The alarm is due 600 ticks after the start. After 6 ticks 9.9 s are left, shown as 9 s.
    // After 98 ticks in all (9.8 s) nothing has run, and the step that reaches 600 fires it.
    const auto action = alarmAt(kStartSeconds + 10);
    alarm->Start();
    tickAfter(*alarm, 6);
    EXPECT_EQ(timeLeft.text(), "Remaining: \n0 d, 0 h, 0 min, 9 s");
    for (int i = 0; i < 97; ++i)
        tickAfter(*alarm, 6);
    EXPECT_EQ(action->runs, 0); // 9.8 s
    tickAfter(*alarm, 6);
    tickAfter(*alarm, 6);
    // The alarm stops before it reports timeover and runs the action, and the end moment stays
    // where it was.
    EXPECT_EQ(events->log, (QStringList{"start", "stop", "timeover", "action"}));
    EXPECT_FALSE(alarm->IsRunning());
    EXPECT_EQ(timeLeft.text(), "");
    EXPECT_EQ(alarm->pEndTime, kStartSeconds + 10);
}

TEST_F(AlarmTest, DailyRepeatMovesToTheSameTimeOnTheNextDay) {
    const double moment = kStartSeconds + 10;
    const auto action = alarmAt(moment);
    alarm->Repeat(true);
    alarm->Start();
    tickAfter(*alarm, 600);
    EXPECT_EQ(events->log, (QStringList{"start", "stop", "action", "start"}));
    EXPECT_TRUE(alarm->IsRunning());
    // After firing at 12:00:10 with repeat on, the alarm starts again for the same time one day
    // later.
    EXPECT_EQ(alarm->pEndTime, local(2024, 3, 11, 12, 0, 10));
    EXPECT_EQ(action->ActionDate(), moment); // the action's moment stays until it is checked again
    alarm->Stop();
    // Once stopped, the alarm is expected to report itself not valid, although pEndTime lies a day
    // ahead.
    EXPECT_FALSE(alarm->IsValid());
}

TEST_F(AlarmTest, DailyRepeatKeepsTheWallClockTimeAcrossDaylightSaving) {
    // Berlin goes to summer time in the night of 30 to 31 March 2024: that day has 23 hours.
    setNow(local(2024, 3, 30, 6, 59, 50));
    const auto action = alarmAt(local(2024, 3, 30, 7));
    alarm->Repeat(true);
    alarm->Start();
    tickAfter(*alarm, 600);
    ASSERT_EQ(action->runs, 1);
    EXPECT_EQ(alarm->pEndTime, local(2024, 3, 31, 7));
    // 7:00 on 30 March to 7:00 on 31 March is 23 hours: the next day's moment follows the local
    // clock rather than adding 86400 s.
    EXPECT_EQ(alarm->pEndTime - local(2024, 3, 30, 7), 23 * 3600);
    EXPECT_EQ(Date(alarm->pEndTime).hour(), 7);
}

TEST_F(AlarmTest, MomentPassedAsleepFiresOnceAtTheFirstTickAfterWaking) {
    // The moment is 12:10. Waking at about 12:00:00.1 on 13 March, the alarm fires once and moves
    // to 12:10 that same day, the first moment still ahead.
    const auto action = alarmAt(kStartSeconds + 600);
    alarm->Repeat(true);
    alarm->Start();
    tickAfter(*alarm, 6);
    // Three days asleep: ticks count the time asleep.
    tickAfter(*alarm, 3 * 86400 * 60);
    EXPECT_EQ(action->runs, 1);
    EXPECT_GT(alarm->pEndTime, clock->nowSeconds());
    EXPECT_EQ(alarm->pEndTime, local(2024, 3, 13, 12, 10));
    for (int i = 0; i < 10; ++i)
        tickAfter(*alarm, 6);
    EXPECT_EQ(action->runs, 1);
}

TEST_F(AlarmTest, NonRepeatingMomentPassedAsleepFiresAtWaking) {
    const auto action = alarmAt(kStartSeconds + 600);
    alarm->Start();
    // A non-repeating alarm asleep for eight hours still goes through stop, timeover and action
    // once at waking.
    tickAfter(*alarm, 8 * 3600 * 60);
    EXPECT_EQ(events->log, (QStringList{"start", "stop", "timeover", "action"}));
}

// Repeat is switched off before alarmAt so that the given moment is kept, then set. A passed
// moment then moves to its next daily time after now. A moment equal to now is kept but not valid,
// a future one is untouched, and without repeat a past one stays and is invalid.
TEST_F(AlarmTest, PassedRepeatingMomentMovesToItsNextOccurrence) {
    struct Case {
        const char* name;
        double now;
        double moment;
        bool repeat;
        double expected;
        bool valid;
    };
    const Case cases[] = {
        {"later today", local(2024, 3, 10, 6), local(2024, 3, 9, 7), true, local(2024, 3, 10, 7), true},
        {"tomorrow", local(2024, 3, 10, 8), local(2024, 3, 9, 7), true, local(2024, 3, 11, 7), true},
        {"not repeating", local(2024, 3, 10, 8), local(2024, 3, 9, 7), false, local(2024, 3, 9, 7), false},
        {"this very second", local(2024, 3, 10, 7), local(2024, 3, 9, 7), true, local(2024, 3, 10, 7), false},
        {"future", local(2024, 3, 10, 8), local(2024, 3, 12, 7), true, local(2024, 3, 12, 7), true},
        {"across summer time", local(2024, 3, 30, 8), local(2024, 3, 29, 7), true, local(2024, 3, 31, 7),
         true},
        {"across winter time", local(2024, 10, 26, 8), local(2024, 10, 25, 7), true, local(2024, 10, 27, 7),
         true},
    };
    for (const Case& c : cases) {
        setNow(c.now);
        alarm->Repeat(false);
        const auto action = alarmAt(c.moment);
        alarm->Repeat(c.repeat);
        EXPECT_EQ(action->ActionDate(), c.expected) << c.name;
        EXPECT_EQ(alarm->pEndTime, c.expected) << c.name;
        EXPECT_EQ(alarm->IsValid(), c.valid) << c.name;
        EXPECT_EQ(alarm->text(), Date(c.expected).longTime()) << c.name;
    }
}

TEST_F(AlarmTest, RunningAlarmWithAPastMomentFiresAtTheNextTick) {
    // A moment a minute before the start is already passed, so the running alarm fires at its
    // first tick.
    const auto action = alarmAt(kStartSeconds - 60);
    alarm->Start();
    tickAfter(*alarm, 6);
    EXPECT_EQ(action->runs, 1);
}

TEST_F(AlarmTest, MomentZeroNeverFires) {
    // A moment of 0 counts as no date: pEndTime is 0, the alarm is not valid, never fires, and its
    // texts say "Date not defined".
    const auto action = alarmAt(0);
    EXPECT_EQ(alarm->pEndTime, 0);
    EXPECT_FALSE(alarm->IsValid());
    alarm->Start();
    for (int i = 0; i < 10; ++i)
        tickAfter(*alarm, 6);
    EXPECT_EQ(action->runs, 0);
    EXPECT_EQ(alarm->StatusShortDescription(), "Alarm is turned on\n\nDate not defined\nRecorded action");
    EXPECT_EQ(alarm->StatusActionDescription(), "Date not defined\nRecorded action\n\n");
}

TEST_F(AlarmTest, StatusShortDescription) {
    const double moment = kStartSeconds + 3600;
    alarmAt(moment);
    // Unlike the stopwatch, an idle alarm's short description has no line end after "Idle".
    EXPECT_EQ(alarm->StatusShortDescription(), "Idle");
    alarm->Start();
    EXPECT_EQ(alarm->StatusShortDescription(),
              "Alarm is turned on\n\n" + alarmLine(moment) + "\nRecorded action");
    alarm->Repeat(true);
    // With repeat on, the date line becomes "Every day at" and the time alone.
    EXPECT_EQ(alarm->StatusShortDescription(),
              "Alarm is turned on\n\nEvery day at " + Date(moment).longTime() + "\nRecorded action");

    auto none = NewObject<ActionNone>();
    none->ActionDate(moment);
    alarm->ActionToFire(none);
    EXPECT_EQ(alarm->StatusShortDescription(), "Alarm is turned on");
}

TEST_F(AlarmTest, StatusActionAndTimeDescription) {
    const double moment = kStartSeconds + 3600;
    alarmAt(moment);
    // Even while idle, the action description ends with the time left until the moment, here
    // exactly one hour.
    EXPECT_EQ(alarm->StatusActionDescription(),
              alarmLine(moment) + "\nRecorded action\nRemaining: 0 d, 1 h, 0 min, 0 s\n");
    EXPECT_EQ(alarm->StatusTimeDescription(), " \n\n");

    auto none = NewObject<ActionNone>();
    none->ActionDate(moment);
    alarm->ActionToFire(none);
    EXPECT_EQ(alarm->StatusActionDescription(), alarmLine(moment) + "\nNo action\n");
}

// An action whose sound file is gone is described as not set up, never as an empty line.
TEST_F(AlarmTest, AnActionNotSetUpIsDescribedAsSuch) {
    const double moment = kStartSeconds + 3600;
    auto action = NewObject<ActionPlaySystemSnd>();
    action->Parameter(QStringLiteral("URL"), Variant(TestEnvironment::homePath() + "/gone.oga"));
    action->ActionDate(moment);
    alarm->ActionToFire(action);
    alarm->Start();
    const QString shown = "Play Alert Sound is not set up: no alert sound is chosen, or the file is gone.";
    EXPECT_EQ(alarm->StatusShortDescription(),
              "Alarm is turned on\n\n" + alarmLine(moment) + "\nInvalid Action Parameter(s)");
    EXPECT_EQ(alarm->StatusActionDescription(),
              alarmLine(moment) + "\n" + shown + "\nRemaining: 0 d, 1 h, 0 min, 0 s\n");
}

TEST_F(AlarmTest, ResetBeepsWhenOffAndEndsTheActionsEffect) {
    const auto action = alarmAt(kStartSeconds + 3600);
    // Reset on an alarm that is off beeps once and cancels the action's effect; while running, it
    // only cancels, and the alarm keeps running with the same end moment.
    alarm->Reset();
    EXPECT_EQ(beeps->count, 1);
    EXPECT_EQ(action->cancels, 1);

    alarm->Start();
    alarm->Reset();
    EXPECT_EQ(beeps->count, 1);
    EXPECT_EQ(action->cancels, 2);
    EXPECT_TRUE(alarm->IsRunning());
    EXPECT_EQ(alarm->pEndTime, kStartSeconds + 3600);
}

TEST_F(AlarmTest, HoldDoesNotChangeFiring) {
    const auto action = alarmAt(kStartSeconds + 10);
    // Pause on an alarm that is off leaves the hold flag false; while running, a hold still lets
    // the alarm fire when 10 s have passed.
    alarm->Pause();
    EXPECT_FALSE(alarm->pIsPaused); // an alarm that is off has nothing to hold
    alarm->Start();
    alarm->Pause();
    EXPECT_TRUE(alarm->pIsPaused);
    EXPECT_TRUE(alarm->IsRunning());
    tickAfter(*alarm, 600);
    EXPECT_EQ(action->runs, 1);
    alarm->Resume();
    EXPECT_FALSE(alarm->pIsPaused);
}

TEST_F(AlarmTest, DisplayShowsTheCurrentTimeOnlyWhenEnabled) {
    const double moment = kStartSeconds + 3600;
    alarmAt(moment);
    StaticText mirror;
    // The mirrored display receives the same text as the alarm itself.
    alarm->gMirroredDisplay = &mirror;
    alarm->Start();
    tickAfter(*alarm, 60);
    EXPECT_EQ(alarm->text(), Date(moment).longTime());

    alarm->DisplayEnabled(true);
    // 60 + 60 ticks are 2 s, so once the display is on, it shows the current time, kStartSeconds +
    // 2.
    tickAfter(*alarm, 60);
    // The tests' locale (en_US) has a 12-hour clock: the alarm shows the system's long time.
    EXPECT_EQ(alarm->text(), Date(kStartSeconds + 2).longTime());
    EXPECT_EQ(mirror.text(), alarm->text());
}

TEST_F(AlarmTest, RecentActionsListNamesTheirMoments) {
    auto sound = NewObject<ActionPlaySystemSnd>();
    sound->Parameter("URL", Variant(SystemSounds::defaultSoundPath()));
    const double moment = kStartSeconds + 7200;
    sound->ActionDate(moment);
    alarm->ActionToFire(sound);
    alarm->ActionStore();
    QStringList lines{"kept"};
    alarm->ActionsList(lines);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "kept");
    // A recent alarm's line names its moment as date and time, where a stopwatch's line names its
    // interval.
    EXPECT_EQ(lines[1], alarmLine(moment) + " " + sound->ActionDescription());
}

} // namespace
