#pragma once

#include "foundation/FoundationFixture.h"
#include "macsys/AudioOutputService.h"
#include "macsys/RecordingAudioOutputService.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/Clock.h"
#include "platform/ManualClock.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingSystemBeep.h"
#include "platform/SystemBeep.h"
#include "timers/ActionAlertPresenter.h"
#include "timers/ActionFactory.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

// Helpers of the action tests (in their own namespace: the timer tests link into the same program).
namespace actiontest {

// Shows no window: records each alert message.
class RecordingAlertPresenter final : public ActionAlertPresenter {
public:
    void showAlert(const QString& message) override {
        messages.append(message);
        if (onAlert)
            onAlert(message);
    }
    QStringList messages;
    std::function<void(const QString&)> onAlert;
};

// Moves the manual clock one tick forward each millisecond while the event loop runs, so that code
// that waits with the event loop running (the beep's wait, repeated sounds) sees time pass. onTick
// runs after each step.
class ClockDriver {
public:
    explicit ClockDriver(std::shared_ptr<ManualClock> clock) : mClock(std::move(clock)) {
        mTimer.setInterval(1);
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            mClock->advanceTicks(1);
            if (onTick)
                onTick(mClock->ticks());
        });
        mTimer.start();
    }
    std::function<void(std::int64_t ticks)> onTick;

private:
    std::shared_ptr<ManualClock> mClock;
    QTimer mTimer;
};

// An application object on the build's bundle, a manual clock at tick 1000 and recording sound
// output, beep, alert-sound player and alert presenter. Test kinds registered with the factory are
// removed afterwards.
class ActionFixture : public FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        clock = std::make_shared<ManualClock>(1000, 1.7e9);
        Clock::setCurrent(clock);
        audio = std::make_shared<RecordingAudioOutputService>();
        AudioOutputService::setCurrent(audio);
        beep = std::make_shared<RecordingSystemBeep>();
        SystemBeep::setCurrent(beep);
        player = std::make_shared<RecordingAlertSoundPlayer>();
        AlertSoundPlayer::setCurrent(player);
        alerts = std::make_shared<RecordingAlertPresenter>();
        ActionAlertPresenter::setCurrent(alerts);
    }
    void TearDown() override {
        for (const QString& name : ActionFactory::kindNames())
            ActionFactory::unregisterKind(name);
        ActionFactory::setQuitSilentlyHandler(nullptr);
        Action::setDefaultErrorReporter(nullptr);
        ActionAlertPresenter::setCurrent(nullptr);
        AlertSoundPlayer::setCurrent(nullptr);
        SystemBeep::setCurrent(nullptr);
        AudioOutputService::setCurrent(nullptr);
        Clock::setCurrent(nullptr);
        FoundationFixture::TearDown();
    }

    // The changes made to the sound output, in order ("setMuteValue 1 0", "setVolume 16777472").
    QStringList audioChanges() const {
        QStringList changes;
        for (const QString& call : audio->calls) {
            if (call.startsWith(QLatin1String("set")))
                changes.append(call);
        }
        return changes;
    }

    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<RecordingAudioOutputService> audio;
    std::shared_ptr<RecordingSystemBeep> beep;
    std::shared_ptr<RecordingAlertSoundPlayer> player;
    std::shared_ptr<RecordingAlertPresenter> alerts;
};

} // namespace actiontest
