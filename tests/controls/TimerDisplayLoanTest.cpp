#include "controls/TimerDisplayLoan.h"

#include "timers/TimerTestSupport.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

class TimerDisplayLoanTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        timer = openTimer<TimerLabel>();
        timer->gMirroredDisplay = nullptr;
        timer->pTleftReceiver = &ownTimeLeft;
        timer->pHSecondsReceiver = &ownTenths;
        timer->Start();
    }
    // Runs the stopwatch on by one second, so that it redraws.
    void tick() { tickAfter(*timer, 60); }

    std::unique_ptr<TimerLabel> timer;
    StaticText ownTimeLeft;
    StaticText ownTenths;
};

TEST_F(TimerDisplayLoanTest, TheBorrowerShowsTheTimerUntilItGivesTheDisplayBack) {
    StaticText mirror;
    StaticText timeLeft;
    {
        TimerDisplayLoan loan(timer.get(), {&mirror, &timeLeft, nullptr});
        EXPECT_EQ(timer->gMirroredDisplay, &mirror);
        EXPECT_EQ(timer->pTleftReceiver, &timeLeft);
        EXPECT_EQ(timer->pHSecondsReceiver, &ownTenths) << "not borrowed";
        tick();
        EXPECT_EQ(mirror.text(), timer->text());
        EXPECT_EQ(mirror.text(), "00:00:01");
    }
    EXPECT_TRUE(timer->gMirroredDisplay.isNull());
    EXPECT_EQ(timer->pTleftReceiver, &ownTimeLeft);
    tick();
    EXPECT_EQ(mirror.text(), "00:00:01") << "no redraw reaches a borrower that gave the display back";
}

// Two borrowers in turn (the full screen and the iconized window): whichever gives back first, the
// other keeps showing the timer, and the timer window's own labels come back at the very end.
TEST_F(TimerDisplayLoanTest, OneBorrowerGivingBackNeverFreezesTheOther) {
    for (const bool firstGivesBackFirst : {true, false}) {
        SCOPED_TRACE(firstGivesBackFirst);
        StaticText firstMirror;
        StaticText firstTimeLeft;
        StaticText secondMirror;
        auto first = std::make_optional<TimerDisplayLoan>(
            timer.get(), TimerDisplayLoan::Labels{&firstMirror, &firstTimeLeft});
        auto second =
            std::make_optional<TimerDisplayLoan>(timer.get(), TimerDisplayLoan::Labels{&secondMirror});
        (firstGivesBackFirst ? first : second).reset();
        const StaticText* const stays = firstGivesBackFirst ? &secondMirror : &firstMirror;
        if (firstGivesBackFirst) {
            EXPECT_EQ(timer->gMirroredDisplay, &secondMirror);
            EXPECT_EQ(timer->pTleftReceiver, &ownTimeLeft) << "the first one's own receiver comes back";
        } else {
            // The second borrower's mirror goes back to the first one's label.
            EXPECT_EQ(timer->gMirroredDisplay, &firstMirror);
            EXPECT_EQ(timer->pTleftReceiver, &firstTimeLeft);
        }
        tick();
        EXPECT_EQ(stays->text(), timer->text());
        first.reset();
        second.reset();
        EXPECT_TRUE(timer->gMirroredDisplay.isNull());
        EXPECT_EQ(timer->pTleftReceiver, &ownTimeLeft);
    }
}

TEST_F(TimerDisplayLoanTest, ALabelOrTimerThatIsGoneEndsTheLoanQuietly) {
    {
        auto mirror = std::make_unique<StaticText>();
        TimerDisplayLoan loan(timer.get(), {mirror.get()});
        mirror.reset();
        tick(); // must not write into the destroyed label
        loan.giveBack();
        EXPECT_TRUE(timer->gMirroredDisplay.isNull());
    }
    StaticText mirror;
    TimerDisplayLoan loan(timer.get(), {&mirror});
    timer.reset();
    loan.giveBack(); // the timer is gone: nothing to give back to
    EXPECT_EQ(loan.timer(), nullptr);
    TimerDisplayLoan none(nullptr, {&mirror});
    EXPECT_EQ(none.timer(), nullptr);
}

} // namespace
