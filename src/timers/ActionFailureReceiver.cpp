/*
 * Wraps the holder's callback; a receiver made with an empty callback takes messages and does
 * nothing.
 */
#include "timers/ActionFailureReceiver.h"

ActionFailureReceiver::ActionFailureReceiver(Take take) : mTake(std::move(take)) {}

std::shared_ptr<ActionFailureReceiver> ActionFailureReceiver::make(Take take) {
    return std::make_shared<ActionFailureReceiver>(std::move(take));
}

void ActionFailureReceiver::take(const QString& message) const {
    if (mTake)
        mTake(message);
}
