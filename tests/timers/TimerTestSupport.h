#pragma once

#include "foundation/BaseObject.h"
#include "foundation/ZRKAppBundle.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/ManualClock.h"
#include "platform/NewControl.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingSystemBeep.h"
#include "platform/StaticText.h"
#include "platform/SystemBeep.h"
#include "platform/Variant.h"
#include "support/ManualClockFixture.h"
#include "support/TestEnvironment.h"
#include "timers/Action.h"
#include "timers/ActionPlaySystemSnd.h"
#include "timers/SystemSounds.h"
#include "timers/TimerDefaultSound.h"
#include "timers/TimerLabel.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

// An action that records its runs (and, through onExecute, lets a test look at the timer while it
// runs). Valid, and not an ActionNone, so that it counts as a real action.
class RecordingAction : public Action {
public:
    RecordingAction() = default;

    using Action::Constructor;
    void Constructor() override { Action::Constructor(); }

    void Execute() override {
        if (log)
            log->append(QStringLiteral("action"));
        ++runs;
        if (onExecute)
            onExecute();
    }
    void ExecuteCancel() override { ++cancels; }
    QString ActionDescription() override { return QStringLiteral("Recorded action"); }

    QStringList* log = nullptr;
    int runs = 0;
    int cancels = 0;
    std::function<void()> onExecute;

protected:
    QString actionName() const override { return QStringLiteral("RecordingAction"); }
};

// Collects the events of a timer, and the runs of recording actions, in order.
class TimerEvents : public QObject {
public:
    explicit TimerEvents(TimerLabel& timer) {
        connect(&timer, &TimerLabel::StartTimer, this, [this] { log.append(QStringLiteral("start")); });
        connect(&timer, &TimerLabel::StopTimer, this, [this] { log.append(QStringLiteral("stop")); });
        connect(&timer, &TimerLabel::TimeOver, this, [this] { log.append(QStringLiteral("timeover")); });
        connect(&timer, &TimerLabel::Open, this, [this] { log.append(QStringLiteral("open")); });
    }
    std::shared_ptr<RecordingAction> recordingAction(double time) {
        auto action = NewObject<RecordingAction>();
        action->log = &log;
        action->ActionTime(time);
        return action;
    }
    // A recording action for an alarm: its moment in Date seconds.
    std::shared_ptr<RecordingAction> recordingAlarm(double moment) {
        auto action = NewObject<RecordingAction>();
        action->log = &log;
        action->ActionDate(moment);
        return action;
    }

    QStringList log;
};

// An opened application bundle, a manual clock at a fixed local moment, and silent sound output.
class TimerFixture : public ManualClockFixture {
protected:
    void SetUp() override {
        ManualClockFixture::SetUp();
        app = std::make_unique<ZRKAppBundle>();
        app->open();
        installManualClock();
    }

    void TearDown() override {
        TimerDefaultSound::setPath(QString());
        removeManualClock();
        app.reset();
    }

    // A timer made the way the framework makes a control, and opened.
    template <typename T> std::unique_ptr<T> openTimer() {
        std::unique_ptr<T> timer(NewControl<T>(nullptr));
        timer->open();
        return timer;
    }

    // Moves the clock on (ticks and wall clock alike) and ticks the timer once.
    void tickAfter(TimerServiceInterface& timer, std::int64_t ticks) {
        clock->advanceTicks(ticks);
        timer.Update();
    }

    std::unique_ptr<ZRKAppBundle> app;
};

// A system-sound action on the default sound, run at time.
inline std::shared_ptr<ActionPlaySystemSnd> soundAction(double time) {
    auto action = NewObject<ActionPlaySystemSnd>();
    action->Parameter("URL", Variant(SystemSounds::defaultSoundPath()));
    action->ActionTime(time);
    return action;
}
