// The application quits while a timer window's action waits inside the quit's question (the
// count-down ended while the question was up). Once the user answers Close, that wait ends as at a
// quit and the quit goes on: every window closes and the application's loop returns, without
// waiting for the action's end. A window whose close is under way that the user closes again (its
// close box, Close) ends the waits that hold it instead of vanishing from the screen.
#include "TwoTimerWindowsFixture.h"
#include "app/Menu.h"
#include "platform/CancellableRun.h"
#include "support/DeferredDeletes.h"
#include "timers/TimerServiceInterface.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <tuple>

namespace {

// Ends a wait that nothing else would end, so that a broken mend fails its test instead of hanging.
constexpr int kRescueMs = 5000;

// Which timers run as the user quits: only the waiting window's count-down, so that its own question
// is the one it waits in; or also another window's count-down of an hour, so that whichever window
// the quit asks first holds the wait.
enum class Asking { OwnQuestion, FirstQuestion };

class ConfirmedQuitFixture : public TwoTimerWindowsFixture {
protected:
    void answerClose(AlertQuitWindow& alert) {
        firstAnswered = true;
        answer(alert, "BtnOk");
    }

    // B's count-down: a second, then an action that waits. A's runs for an hour when the case wants
    // two questions.
    ActionPtr setUpTimers(Asking asking, Wait wait) {
        ActionPtr waiting = waitingAction(wait);
        startCountDown(*b, 1, waiting);
        if (asking == Asking::FirstQuestion)
            startCountDown(*window, 3600);
        return waiting;
    }

    // Quits as the program does (Qt's quit, which closes every window), runs inside the first
    // question what the case does there once B's count-down has ended and its action waits, and
    // answers Close to every question afterwards. Returns once the application's loop has returned.
    void quitWhileBsActionWaits(const std::function<void()>& insideTheWait) {
        whileBsActionWaits([] { QCoreApplication::quit(); }, insideTheWait);
    }
    // The same, with begin asking the first question.
    void whileBsActionWaits(const std::function<void()>& begin, const std::function<void()>& insideTheWait) {
        QObject userStillThere;
        int tries = 0;
        std::function<void()> endBsCountDown;
        endBsCountDown = [&] {
            if (!shownQuestion()) {
                if (++tries < 100)
                    QTimer::singleShot(0, &userStillThere, endBsCountDown);
                return;
            }
            questionSeen = true;
            QTimer::singleShot(0, &userStillThere, [&] {
                waited = CancellableRun::underway(action.get());
                insideTheWait();
            });
            rescue.start(kRescueMs);
            clock->advanceTicks(61);
            if (b)
                b->timerController()->Event_Action();
            firingReturned = true;
        };
        // The questions that come afterwards (the other window's) are answered Close as they come.
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, &userStillThere, [&] {
            if (AlertQuitWindow* alert = firstAnswered ? shownQuestion() : nullptr)
                answerClose(*alert);
        });
        answerer.start(1);
        QObject::connect(&rescue, &QTimer::timeout, &userStillThere, [&, told = false]() mutable {
            if (!std::exchange(told, true))
                ADD_FAILURE() << "the action still waited after the user had answered or closed its window";
            clock->advanceTicks(100000000);
            if (script)
                script->kill();
        });
        // A quit that never ends fails instead of hanging.
        QTimer::singleShot(4 * kRescueMs, &userStillThere, [] {
            ADD_FAILURE() << "the application's loop did not return";
            QCoreApplication::exit(1);
        });
        QTimer::singleShot(0, &userStillThere, [&] {
            QTimer::singleShot(0, &userStillThere, endBsCountDown);
            begin();
        });
        loopEnd = QCoreApplication::exec();
        rescue.stop();
        answerer.stop();
        processDeletes();
    }

    ActionPtr action;
    QTimer rescue;
    bool questionSeen = false;
    bool waited = false;
    bool firingReturned = false;
    bool firstAnswered = false;
    int loopEnd = -1;
};

class ConfirmedQuitTest : public ConfirmedQuitFixture,
                          public ::testing::WithParamInterface<std::tuple<Asking, Wait>> {};

// The user answers Close while the action waits: the wait ends at once, and the quit closes every
// window and ends the loop, whichever window's question the wait runs in.
TEST_P(ConfirmedQuitTest, CloseEndsTheWaitAboveTheQuestionAndTheQuitGoesOn) {
    const auto [asking, wait] = GetParam();
    action = setUpTimers(asking, wait);
    const QPointer<MainWindow> a = window.data();
    quitWhileBsActionWaits([this] {
        if (AlertQuitWindow* alert = shownQuestion())
            answerClose(*alert);
    });
    ASSERT_TRUE(questionSeen) << "the quit asked nothing";
    EXPECT_TRUE(waited) << "B's action did not wait";
    EXPECT_TRUE(firingReturned);
    EXPECT_EQ(loopEnd, 0);
    EXPECT_FALSE(a) << "A stayed";
    EXPECT_FALSE(b) << "B stayed";
    EXPECT_FALSE(CancellableRun::underway(action.get()));
    expectTheProgramRunsOn();
}

std::string caseName(const char* first, Wait wait) {
    return std::string(first) + (wait == Wait::Rings ? "_Rings" : "_LongProgram");
}

INSTANTIATE_TEST_SUITE_P(, ConfirmedQuitTest,
                         ::testing::Combine(::testing::Values(Asking::OwnQuestion, Asking::FirstQuestion),
                                            ::testing::Values(Wait::Rings, Wait::LongProgram)),
                         [](const ::testing::TestParamInfo<std::tuple<Asking, Wait>>& info) {
                             return caseName(std::get<0>(info.param) == Asking::OwnQuestion
                                                 ? "ItsOwnQuestion"
                                                 : "TheFirstQuestion",
                                             std::get<1>(info.param));
                         });

// How the user closes B again: its close box (which Qt would take as the end of B's platform
// window, so that B vanished) or File > Close with B in front (which Qt would drop).
enum class CloseAgain { CloseBox, FileClose };

class CloseAgainDuringQuitTest : public ConfirmedQuitFixture,
                                 public ::testing::WithParamInterface<std::tuple<CloseAgain, Wait>> {};

// The user closes B again while its own question is up and its action waits inside it: the wait
// ends, B stays on the screen with its question, and Close to the question closes it and ends the
// quit.
TEST_P(CloseAgainDuringQuitTest, ItsWaitsEndAndItsCloseCompletes) {
    const auto [how, wait] = GetParam();
    action = setUpTimers(Asking::OwnQuestion, wait);
    bool answered = false;
    bool stillShownAfterwards = false;
    bool questionStillUp = false;
    QPointer<AlertQuitWindow> question;
    // Once the wait has ended (a rescue fails the test if it does not), the question still up, the
    // user answers it.
    QTimer answerOnceTheWaitEnded;
    QObject::connect(&answerOnceTheWaitEnded, &QTimer::timeout, [&] {
        if (!firingReturned)
            return;
        answerOnceTheWaitEnded.stop();
        answered = true;
        stillShownAfterwards = b && b->isVisible() && b->windowHandle() && b->windowHandle()->handle();
        questionStillUp = question && question->isVisible();
        if (question)
            answerClose(*question);
    });
    quitWhileBsActionWaits([&] {
        question = shownQuestion();
        if (how == CloseAgain::CloseBox) {
            QCloseEvent close;
            QCoreApplication::sendEvent(b->windowHandle(), &close);
        } else {
            QApplication::setActiveWindow(b);
            AppMenu::Menu()->choose(*AppMenu::FileClose());
        }
        answerOnceTheWaitEnded.start(1);
    });
    ASSERT_TRUE(questionSeen) << "the quit asked nothing";
    EXPECT_TRUE(waited) << "B's action did not wait";
    EXPECT_TRUE(answered);
    EXPECT_TRUE(stillShownAfterwards) << "B left the screen while its close was under way";
    EXPECT_TRUE(questionStillUp);
    EXPECT_EQ(loopEnd, 0);
    EXPECT_FALSE(b) << "B's close did not complete";
    EXPECT_FALSE(CancellableRun::underway(action.get()));
    expectTheProgramRunsOn();
}

INSTANTIATE_TEST_SUITE_P(, CloseAgainDuringQuitTest,
                         ::testing::Combine(::testing::Values(CloseAgain::CloseBox, CloseAgain::FileClose),
                                            ::testing::Values(Wait::Rings, Wait::LongProgram)),
                         [](const ::testing::TestParamInfo<std::tuple<CloseAgain, Wait>>& info) {
                             return caseName(std::get<0>(info.param) == CloseAgain::CloseBox ? "CloseBox"
                                                                                             : "FileClose",
                                             std::get<1>(info.param));
                         });

// The user closes only A (no quit) and answers Close while B's action waits inside A's question: B's
// action is B's own business and goes on until its own end; A is gone, and B stays.
TEST_F(ConfirmedQuitFixture, ClosingOneWindowLeavesAnotherWindowsWaitAlone) {
    action = setUpTimers(Asking::FirstQuestion, Wait::Rings);
    const QPointer<MainWindow> a = window.data();
    bool calledOffByTheAnswer = true;
    // Time goes on: each of B's rings, and the pauses between them, run to their end.
    QTimer timeGoesOn;
    QObject::connect(&timeGoesOn, &QTimer::timeout, [this] { clock->advanceTicks(600); });
    whileBsActionWaits(
        [&] {
            a->close();
            QCoreApplication::exit(0);
        },
        [&] {
            if (AlertQuitWindow* alert = shownQuestion())
                answerClose(*alert);
            calledOffByTheAnswer = CancellableRun::calledOff(action.get());
            timeGoesOn.start(1);
        });
    timeGoesOn.stop();
    rescue.stop();
    ASSERT_TRUE(questionSeen) << "closing A asked nothing";
    EXPECT_TRUE(waited) << "B's action did not wait";
    EXPECT_FALSE(calledOffByTheAnswer) << "closing A called off B's action";
    EXPECT_EQ(sounds->played.size(), 3u) << "B's rings did not run to their end";
    EXPECT_FALSE(a) << "A stayed";
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
}

} // namespace
