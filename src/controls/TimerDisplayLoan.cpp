#include "controls/TimerDisplayLoan.h"

#include "timers/TimerLabel.h"

#include <algorithm>
#include <vector>

namespace {
// The loans not given back yet, so that one given back under a later one can hand that later one
// what it had replaced.
std::vector<TimerDisplayLoan*>& liveLoans() {
    static std::vector<TimerDisplayLoan*> loans;
    return loans;
}
} // namespace

TimerDisplayLoan::TimerDisplayLoan(TimerLabel* timer, const Labels& labels) : mTimer(timer) {
    if (!timer)
        return;
    borrow(mMirror, timer->gMirroredDisplay, labels.mirror);
    borrow(mTimeLeft, timer->pTleftReceiver, labels.timeLeft);
    borrow(mTenths, timer->pHSecondsReceiver, labels.tenths);
    liveLoans().push_back(this);
}

TimerDisplayLoan::~TimerDisplayLoan() {
    giveBack();
}

void TimerDisplayLoan::borrow(Borrowed& slot, StaticTextReceiver& receiver, StaticText* label) {
    if (!label)
        return;
    slot.receiver = &receiver;
    slot.lent = label;
    slot.replaced = receiver;
    receiver = label;
}

void TimerDisplayLoan::giveBack() {
    // A timer that is gone took its receivers with it.
    if (mTimer) {
        giveBack(mMirror);
        giveBack(mTimeLeft);
        giveBack(mTenths);
    }
    mMirror = {};
    mTimeLeft = {};
    mTenths = {};
    mTimer = nullptr;
    std::vector<TimerDisplayLoan*>& loans = liveLoans();
    loans.erase(std::remove(loans.begin(), loans.end(), this), loans.end());
}

TimerDisplayLoan::Borrowed* TimerDisplayLoan::slotOf(const StaticTextReceiver* receiver) {
    for (Borrowed* slot : {&mMirror, &mTimeLeft, &mTenths})
        if (slot->receiver == receiver)
            return slot;
    return nullptr;
}

void TimerDisplayLoan::giveBack(Borrowed& slot) {
    if (!slot.receiver)
        return;
    // A label that is gone reads nil; so does a receiver that followed it into nothing.
    StaticTextReceiver& receiver = *slot.receiver;
    const bool stillOurs = slot.lent ? receiver == slot.lent : receiver.isNull();
    if (stillOurs) {
        receiver = slot.replaced;
        return;
    }
    // A later borrower holds the receiver: what it will put back is what this loan had replaced.
    for (TimerDisplayLoan* loan : liveLoans()) {
        Borrowed* later = loan != this ? loan->slotOf(slot.receiver) : nullptr;
        if (later && later->replaced == slot.lent && slot.lent)
            later->replaced = slot.replaced;
    }
}

TimerLabel* TimerDisplayLoan::timer() const {
    return mTimer;
}
