#include "actions/ActionFullScreenClock.h"

#include "actions/ActionSpeakTime.h"
#include "actions/OwnApplication.h"
#include "foundation/BaseObject.h"
#include "timers/ScreenWindows.h"

namespace {
const QString kSpeakTime = QStringLiteral("SPTM");
} // namespace

void ActionFullScreenClock::Constructor(TimerSimpleClock* clock) {
    ActionKind::Constructor();
    Parameter(kSpeakTime, false);
    mTarget = clock;
}

void ActionFullScreenClock::Constructor(const ActionFullScreenClockPtr& other) {
    ActionKind::Constructor(ActionPtr(other));
    if (other)
        mTarget = other->mTarget;
}

bool ActionFullScreenClock::IsValid() {
    return ActionKind::IsValid() && !mTarget.isNull();
}

void ActionFullScreenClock::speakTime() {
    const auto speech = NewObject<ActionSpeakTime>();
    // Its failure is this action's own.
    speech->routeFailuresTo(failureReceiver());
    speech->Execute();
}

void ActionFullScreenClock::Execute() {
    if (!IsValid()) {
        reportInvalidParameters();
        return;
    }
    // Whether the application came to the front or not, the clock is shown.
    OwnApplication::bringToFront();
    // The time is asked for before the window shows.
    if (Parameter(kSpeakTime).toBool())
        speakTime();
    TimerSimpleClock* const target = mTarget.data();
    if (!target)
        return;
    target->DisplayEnabled(true);
    if (!ScreenWindows::current().FullScreenWindowDisplay(target))
        reportFailure(localizedString(QStringLiteral("The full-screen window cannot be shown.")));
}
