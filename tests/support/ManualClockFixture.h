#pragma once

#include "platform/AlertSoundPlayer.h"
#include "platform/Clock.h"
#include "platform/ManualClock.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingSystemBeep.h"
#include "platform/SystemBeep.h"
#include "support/TestEnvironment.h"

#include <cstdint>
#include <memory>

// The timers' time and sound for tests: a manual clock on 2024-03-10 12:00:00 in the tests' time
// zone (Europe/Berlin, winter time), and alert sounds and beeps that are only recorded. A fixture
// installs them in its SetUp and removes them in its TearDown, at the places its other services
// need.
class ManualClockFixture : public DialogFixture {
protected:
    static constexpr double kStartSeconds = 1710068400.0;
    static constexpr std::int64_t kStartTicks = 1000000;

    void installManualClock() {
        clock = std::make_shared<ManualClock>(kStartTicks, kStartSeconds);
        Clock::setCurrent(clock);
        sounds = std::make_shared<RecordingAlertSoundPlayer>();
        AlertSoundPlayer::setCurrent(sounds);
        beeps = std::make_shared<RecordingSystemBeep>();
        SystemBeep::setCurrent(beeps);
    }

    void removeManualClock() {
        SystemBeep::setCurrent(nullptr);
        AlertSoundPlayer::setCurrent(nullptr);
        Clock::setCurrent(nullptr);
    }

    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<RecordingAlertSoundPlayer> sounds;
    std::shared_ptr<RecordingSystemBeep> beeps;
};
