/*
 * Tests a loan through which a borrowing window points a timer's display receivers (time left,
 * tenths and a mirror) at its own labels, and later gives the timer window its own labels back.
 * hold picks the timer, each take redirects one receiver and returns the one it replaces, and
 * giveBack restores what was there before. The tests cover: taking and giving back; holding a
 * second timer; two windows borrowing one timer and closing in either order; and a timer destroyed
 * while it is held.
 */
#include "controls/TimerDisplayLoan.h"

#include "platform/StaticText.h"
#include "timers/TimerLabel.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using Receiver = TimerDisplayLoan::Receiver;

// A timer as its timer window wires it: its time-left and tenths labels are the window's own.
struct WiredTimer {
    // Wired as the timer window wires it: time left and tenths point at the window's own labels,
    // and the mirror is left unset.
    WiredTimer() {
        timer.pTleftReceiver = &ownTimeLeft;
        timer.pHSecondsReceiver = &ownTenths;
    }
    TimerLabel timer;
    StaticText ownTimeLeft;
    StaticText ownTenths;
};

// A borrowing window's labels and its loan.
struct Borrower {
    // hold comes first because take acts on the held timer. Once no timer is held, take returns
    // nullptr.
    void borrow(TimerLabel& timer) {
        loan->hold(&timer);
        loan->take(Receiver::Mirror, &mirror);
        loan->take(Receiver::TimeLeft, &timeLeft);
        loan->take(Receiver::Tenths, &tenths);
    }
    StaticText mirror;
    StaticText timeLeft;
    StaticText tenths;
    // The loan is on the heap so a test can destroy a borrower with reset(). As the last member it
    // is destroyed first, while the labels it pointed the timer at still exist.
    std::unique_ptr<TimerDisplayLoan> loan = std::make_unique<TimerDisplayLoan>();
};

} // namespace

TEST(TimerDisplayLoanTest, TakesTheReceiversAndGivesTheOwnLabelsBack) {
    WiredTimer wired;
    Borrower borrower;
    borrower.loan->hold(&wired.timer);
    // take returns the receiver it replaces: the window's own time-left label. The mirror had
    // none, so that take returns nullptr.
    EXPECT_EQ(borrower.loan->take(Receiver::TimeLeft, &borrower.timeLeft), &wired.ownTimeLeft);
    EXPECT_EQ(borrower.loan->take(Receiver::Mirror, &borrower.mirror), nullptr);
    EXPECT_EQ(wired.timer.pTleftReceiver, &borrower.timeLeft);
    EXPECT_EQ(wired.timer.gMirroredDisplay, &borrower.mirror);
    // The tenths were not taken: they stay with the timer window.
    EXPECT_EQ(wired.timer.pHSecondsReceiver, &wired.ownTenths);

    // giveBack restores both own labels, clears the mirror and lets go of the timer.
    borrower.loan->giveBack();
    EXPECT_EQ(wired.timer.pTleftReceiver, &wired.ownTimeLeft);
    EXPECT_EQ(wired.timer.pHSecondsReceiver, &wired.ownTenths);
    EXPECT_EQ(wired.timer.gMirroredDisplay, nullptr);
    EXPECT_EQ(borrower.loan->timer(), nullptr);
    // Giving back twice changes nothing.
    wired.timer.pTleftReceiver = &borrower.timeLeft;
    borrower.loan->giveBack();
    EXPECT_EQ(wired.timer.pTleftReceiver, &borrower.timeLeft);
}

// Holding the second timer first gives the first one back entirely, mirror included, and only then
// redirects the second timer.
TEST(TimerDisplayLoanTest, HoldingAnotherTimerGivesTheFirstOneBack) {
    WiredTimer first;
    WiredTimer second;
    Borrower borrower;
    borrower.borrow(first.timer);
    borrower.borrow(second.timer);
    EXPECT_EQ(first.timer.pTleftReceiver, &first.ownTimeLeft);
    EXPECT_EQ(first.timer.pHSecondsReceiver, &first.ownTenths);
    EXPECT_EQ(first.timer.gMirroredDisplay, nullptr);
    EXPECT_EQ(second.timer.pTleftReceiver, &borrower.timeLeft);
}

// Two windows borrow one timer, the second from the first; whichever closes first, the other keeps
// the display, and once both closed the timer window has its labels again.
TEST(TimerDisplayLoanTest, TwoBorrowersCloseInEitherOrder) {
    // The second borrower took the display over from the first, so each loan remembers the other's
    // labels. When the first closes first, the second keeps the display. When the second gives
    // back first, the first gets it again. Once both are done, the timer window's own labels
    // return.
    for (const bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst ? "first closes first" : "second closes first");
        WiredTimer wired;
        auto first = std::make_unique<Borrower>();
        auto second = std::make_unique<Borrower>();
        first->borrow(wired.timer);
        second->borrow(wired.timer);
        if (firstClosesFirst) {
            first.reset();
            EXPECT_EQ(wired.timer.pTleftReceiver, &second->timeLeft);
            EXPECT_EQ(wired.timer.pHSecondsReceiver, &second->tenths);
            EXPECT_EQ(wired.timer.gMirroredDisplay, &second->mirror);
            second.reset();
        } else {
            second->loan->giveBack();
            EXPECT_EQ(wired.timer.pTleftReceiver, &first->timeLeft);
            EXPECT_EQ(wired.timer.gMirroredDisplay, &first->mirror);
            first->loan->giveBack();
        }
        EXPECT_EQ(wired.timer.pTleftReceiver, &wired.ownTimeLeft);
        EXPECT_EQ(wired.timer.pHSecondsReceiver, &wired.ownTenths);
        EXPECT_EQ(wired.timer.gMirroredDisplay, nullptr);
    }
}

// The timer is destroyed inside the inner scope while still held. The loan no longer names it,
// giveBack does nothing, and take returns nullptr.
TEST(TimerDisplayLoanTest, ATimerDestroyedDuringTheLoanIsForgotten) {
    Borrower borrower;
    {
        WiredTimer wired;
        borrower.borrow(wired.timer);
    }
    EXPECT_EQ(borrower.loan->timer(), nullptr);
    borrower.loan->giveBack();
    EXPECT_EQ(borrower.loan->take(Receiver::Mirror, &borrower.mirror), nullptr);
}
