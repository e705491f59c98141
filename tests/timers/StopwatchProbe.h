#pragma once

#include "timers/TimerLabel.h"

#include <QWidget>

// A timer label with the parts the tests look at made reachable.
class Stopwatch : public TimerLabel {
public:
    explicit Stopwatch(QWidget* parent = nullptr) : TimerLabel(parent) {}
    using TimerLabel::Display;
    using TimerLabel::DisplayExecTimeInfo;
    using TimerLabel::pEndTime;
    using TimerLabel::pIsPaused;
    using TimerLabel::pStoredTime;
    using TimerLabel::pTimerAttributes;
    using TimerLabel::SecondsToTime;
    using TimerLabel::SecondsToTimeString;
    using TimerLabel::StatusActionDescription;
    using TimerLabel::StatusTimeDescription;
};
