#pragma once

#include "platform/Object.h"
#include "timers/TimerServiceInterface.h"

#include <QObject>
#include <QPointer>
#include <type_traits>

// A timer control placed in a document's timer list. The window owns its controls; the list only
// refers to one, and gives nothing once the control has been destroyed.
class TimerServiceHolder : public Object {
public:
    template <typename Control>
    requires(std::is_base_of_v<QObject, Control>&& std::is_base_of_v<
             TimerServiceInterface, Control>) explicit TimerServiceHolder(Control* control)
        : mControl(control), mService(control) {}

    // The timer while its control lives; nullptr afterwards.
    TimerServiceInterface* service() const { return mControl ? mService : nullptr; }

private:
    QPointer<QObject> mControl;
    TimerServiceInterface* mService;
};
