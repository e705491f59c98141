#include "actions/ActionWaits.h"

#include "platform/Clock.h"
#include "timers/Action.h"

#include <QThread>

bool ActionWaits::responsiveWait(std::int64_t ticks, const std::function<bool()>& cancelled) {
    const std::int64_t start = Ticks();
    while (Ticks() - start < ticks) {
        Action::applicationDoEvents(10);
        if (cancelled && cancelled())
            return false;
    }
    return true;
}

void ActionWaits::busyWait(std::int64_t ticks) {
    const std::int64_t start = Ticks();
    // A millisecond's sleep per pass gives the processor away without letting events in.
    while (Ticks() - start < ticks)
        QThread::msleep(1);
}
