#include "timers/ActionRunHold.h"

#include "platform/CancellableRun.h"

#include <algorithm>

ActionRunHold::ActionRunHold(const ActionPtr& action, std::initializer_list<QObject*> holders)
    : mAction(action) {
    for (QObject* holder : holders) {
        if (!holder)
            continue;
        // The action is kept by the hold, so the key it is called off by stays its own.
        const Action* const subject = mAction.get();
        mHolds.push_back(std::make_unique<DeletionHold>(holder, [subject] {
            if (subject)
                CancellableRun::callOff(subject);
        }));
    }
}

ActionRunHold::~ActionRunHold() = default;

bool ActionRunHold::holderClosed() const {
    return std::any_of(mHolds.begin(), mHolds.end(),
                       [](const std::unique_ptr<DeletionHold>& hold) { return hold->deletionAsked(); });
}
