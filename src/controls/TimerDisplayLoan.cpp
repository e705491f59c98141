#include "controls/TimerDisplayLoan.h"

#include "timers/TimerLabel.h"

#include <algorithm>
#include <vector>

namespace {
// Every live loan, so that a loan giving back a receiver held by a later borrower can reach it.
std::vector<TimerDisplayLoan*>& liveLoans() {
    static std::vector<TimerDisplayLoan*> loans;
    return loans;
}

StaticTextReceiver& receiverOf(TimerLabel& timer, TimerDisplayLoan::Receiver receiver) {
    switch (receiver) {
    case TimerDisplayLoan::Receiver::Mirror:
        return timer.gMirroredDisplay;
    case TimerDisplayLoan::Receiver::TimeLeft:
        return timer.pTleftReceiver;
    case TimerDisplayLoan::Receiver::Tenths:
        break;
    }
    return timer.pHSecondsReceiver;
}

constexpr TimerDisplayLoan::Receiver kReceivers[] = {TimerDisplayLoan::Receiver::Mirror,
                                                     TimerDisplayLoan::Receiver::TimeLeft,
                                                     TimerDisplayLoan::Receiver::Tenths};
} // namespace

TimerDisplayLoan::TimerDisplayLoan() {
    liveLoans().push_back(this);
}

TimerDisplayLoan::~TimerDisplayLoan() {
    giveBack();
    std::vector<TimerDisplayLoan*>& loans = liveLoans();
    loans.erase(std::remove(loans.begin(), loans.end(), this), loans.end());
}

void TimerDisplayLoan::hold(TimerLabel* timer) {
    if (timer == mTimer.data() && timer)
        return;
    giveBack();
    mTimer = timer;
}

StaticText* TimerDisplayLoan::take(Receiver receiver, StaticText* own) {
    if (!mTimer || !own)
        return nullptr;
    StaticTextReceiver& current = receiverOf(*mTimer, receiver);
    Slot& slot = mSlots[index(receiver)];
    if (slot.taken && current.data() == slot.own.data()) {
        // Taken already: only the label changes; what was replaced stays what it was.
        current = own;
        slot.own = own;
        return slot.previous.data();
    }
    slot.taken = true;
    slot.previous = current;
    slot.own = own;
    current = own;
    return slot.previous.data();
}

void TimerDisplayLoan::giveBack() {
    TimerLabel* const timer = mTimer.data();
    for (const Receiver receiver : kReceivers) {
        Slot& slot = mSlots[index(receiver)];
        if (!slot.taken)
            continue;
        if (timer && slot.own) {
            StaticTextReceiver& current = receiverOf(*timer, receiver);
            if (current.data() == slot.own.data()) {
                current = slot.previous;
            } else {
                // A later borrower holds the receiver and would give back this loan's label: it
                // gives back what this loan replaced instead.
                for (TimerDisplayLoan* later : liveLoans()) {
                    Slot& other = later->mSlots[index(receiver)];
                    if (later != this && later->mTimer.data() == timer && other.taken &&
                        other.previous.data() == slot.own.data())
                        other.previous = slot.previous;
                }
            }
        }
        slot = Slot{};
    }
    mTimer = nullptr;
}
