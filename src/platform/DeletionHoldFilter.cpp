#include "platform/DeletionHoldFilter.h"

#include "platform/DeletionHold.h"

#include <QEvent>
#include <QPointer>
#include <algorithm>

DeletionHoldFilter::DeletionHoldFilter(QObject* target) : QObject(target), mTarget(target) {
    target->installEventFilter(this);
}

DeletionHoldFilter* DeletionHoldFilter::of(QObject* target) {
    DeletionHoldFilter* const filter = existing(target);
    return filter ? filter : new DeletionHoldFilter(target);
}

DeletionHoldFilter* DeletionHoldFilter::existing(QObject* target) {
    return target->findChild<DeletionHoldFilter*>(QString(), Qt::FindDirectChildrenOnly);
}

void DeletionHoldFilter::add(DeletionHold* hold) {
    mHolds.push_back(hold);
}

void DeletionHoldFilter::remove(DeletionHold* hold) {
    std::erase(mHolds, hold);
    if (!mHolds.empty())
        return;
    const bool asked = mAsked;
    QObject* const target = mTarget;
    target->removeEventFilter(this);
    delete this;
    if (asked)
        deleteWhenBackInLoop(target);
}

void DeletionHoldFilter::deleteWhenBackInLoop(QObject* target) {
    // Qt takes one deferred deletion per object: the one taken here is not asked for again. A
    // messenger of our own carries it instead, with the same rule of when: it goes once the event
    // loop that runs now has the control back, not in a wait that starts before, and the target
    // with it.
    auto* const messenger = new QObject;
    QObject::connect(messenger, &QObject::destroyed, [target = QPointer<QObject>(target)] {
        if (!target)
            return;
        // Held again meanwhile (another of its timers fired): that hold carries the deletion on.
        if (DeletionHoldFilter* const filter = existing(target.data()); filter && !filter->mHolds.empty()) {
            filter->takeDeletion();
            return;
        }
        delete target.data();
    });
    messenger->deleteLater();
}

bool DeletionHoldFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mTarget || event->type() != QEvent::DeferredDelete || mHolds.empty())
        return QObject::eventFilter(watched, event);
    takeDeletion();
    return true;
}

void DeletionHoldFilter::takeDeletion() {
    mAsked = true;
    for (DeletionHold* hold : mHolds)
        hold->mAsked = true;
    react();
}

void DeletionHoldFilter::react() {
    // A copy: a hold's reaction may end other holds' waits, never the holds themselves.
    const std::vector<DeletionHold*> holds = mHolds;
    for (DeletionHold* hold : holds) {
        if (!hold->mReacted) {
            hold->mReacted = true;
            if (hold->mWhenAsked)
                hold->mWhenAsked();
        }
    }
}
