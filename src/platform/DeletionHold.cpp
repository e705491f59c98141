/*
 * Registers each hold with the target's one DeletionHoldFilter, which keeps the target's deferred
 * deletion back while holds last; the destructor leaves it, and the last hold out lets the filter
 * delete the target.
 */
#include "platform/DeletionHold.h"

#include "platform/DeletionHoldFilter.h"

#include <utility>

DeletionHold::DeletionHold(QObject* target, std::function<void()> whenAsked)
    : mTarget(target), mWhenAsked(std::move(whenAsked)) {
    if (!target)
        return;
    mHeld = true;
    mFilter = DeletionHoldFilter::of(target);
    mFilter->add(this);
}

DeletionHold::~DeletionHold() {
    if (mFilter)
        mFilter->remove(this);
}

bool DeletionHold::deletionAsked() const {
    return mAsked || (mHeld && !mTarget);
}

void DeletionHold::endWaitsHolding(QObject* target) {
    if (DeletionHoldFilter* const filter = target ? DeletionHoldFilter::existing(target) : nullptr)
        filter->react();
}
