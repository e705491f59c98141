#pragma once

#include "platform/StaticText.h"
#include "timers/TimerLabel.h"

#include <QPointer>
#include <array>

// A window's loan of a timer's display: the window points the timer's receivers (the mirror of its
// time, its time-left label, its tenths label) at labels of its own and gives back the ones it
// replaced when it lets the timer go.
//
// Several windows may borrow one timer at a time (the full-screen window and an iconized pane), each
// taking over from the one before. Giving back changes only a receiver that still points at this
// loan's own label; when a later borrower holds it, that borrower is told to give back what this loan
// had replaced instead of this loan's label. So whichever borrower closes first, the other keeps
// its display, and the last one to close hands the timer's own labels back.
class TimerDisplayLoan {
public:
    enum class Receiver { Mirror, TimeLeft, Tenths };

    TimerDisplayLoan();
    ~TimerDisplayLoan();
    TimerDisplayLoan(const TimerDisplayLoan&) = delete;
    TimerDisplayLoan& operator=(const TimerDisplayLoan&) = delete;

    // Borrows from timer from now on; what the loan held of another timer is given back first.
    void hold(TimerLabel* timer);
    // Points the held timer's receiver at own and answers the label it pointed at before (nullptr
    // when none); nothing without a timer or a label.
    StaticText* take(Receiver receiver, StaticText* own);
    // Gives back every receiver taken and forgets the timer; nothing when none is held.
    void giveBack();

    // The timer held; nullptr when none is, or when it was destroyed.
    TimerLabel* timer() const { return mTimer.data(); }

private:
    struct Slot {
        bool taken = false;
        QPointer<StaticText> own;
        QPointer<StaticText> previous;
    };
    static constexpr std::size_t index(Receiver receiver) { return static_cast<std::size_t>(receiver); }

    QPointer<TimerLabel> mTimer;
    std::array<Slot, 3> mSlots;
};
