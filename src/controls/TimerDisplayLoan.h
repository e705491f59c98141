#pragma once

#include "platform/StaticText.h"

#include <QPointer>

class TimerLabel;

// A timer's display lent to a window that shows the timer outside its timer window (the full
// screen, the iconized window): the timer's mirror, time-left and tenths receivers that the
// borrower names are pointed at the borrower's labels, and the ones they replaced are kept.
//
// Giving back puts each receiver back only while it still points at this borrower's own label:
// when another borrower has taken the display since, the receiver is that borrower's now, and
// giving back leaves it alone (that borrower will later put back what this one had replaced), so
// one borrower closing never freezes the other. The loan is given back when it ends at the latest.
class TimerDisplayLoan {
public:
    // The borrower's labels; a receiver left nil is not borrowed.
    struct Labels {
        StaticText* mirror = nullptr;
        StaticText* timeLeft = nullptr;
        StaticText* tenths = nullptr;
    };

    // Borrows the timer's receivers for the labels; a nil timer borrows nothing.
    TimerDisplayLoan(TimerLabel* timer, const Labels& labels);
    ~TimerDisplayLoan();
    TimerDisplayLoan(const TimerDisplayLoan&) = delete;
    TimerDisplayLoan& operator=(const TimerDisplayLoan&) = delete;

    // Gives the display back (see above); only the first call does anything.
    void giveBack();

    TimerLabel* timer() const;

private:
    struct Borrowed {
        StaticTextReceiver* receiver = nullptr; // inside the timer
        StaticTextReceiver lent;                // the borrower's label
        StaticTextReceiver replaced;            // what the receiver pointed at before
    };
    void borrow(Borrowed& slot, StaticTextReceiver& receiver, StaticText* label);
    void giveBack(Borrowed& slot);
    // The slots of this loan that borrowed receiver.
    Borrowed* slotOf(const StaticTextReceiver* receiver);

    QPointer<TimerLabel> mTimer;
    Borrowed mMirror;
    Borrowed mTimeLeft;
    Borrowed mTenths;
};
