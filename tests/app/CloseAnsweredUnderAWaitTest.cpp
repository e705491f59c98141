// A close question answered while an action waits above it (its count-down ended while the question
// was up, so that its wait runs inside the question's loop, which cannot return before it): the
// answer is carried out at once. Close: the window leaves the screen now, its document written,
// while another window's run goes on; its own run is called off. Cancel: the window is as it was;
// closing it again or quitting asks again, and what the user then answers is carried out, with no
// quit ending the program past its unwritten document.
#include "TwoTimerWindowsFixture.h"
#include "app/Menu.h"
#include "platform/CancellableRun.h"
#include "platform/QtApplicationQuitter.h"
#include "storage/AppPreferences.h"
#include "support/DeferredDeletes.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// A step that never comes fails the test instead of hanging it.
constexpr int kDeadlineMs = 20000;
// The loop's end when the test ends it: the program itself did not end.
constexpr int kEndedByTest = 7;
// Longer than the pause between two rings.
constexpr std::int64_t kRingTicks = 600;

// What the user does to A: File > Close by its key, File > Quit by its key (Qt's quit, as in the
// program), its close box; a quit without questions (a termination signal, the session's end); File
// > Quit with "Don't ask me again" set in the preferences.
// IconizeThenCtrlQ: Window > Iconize on A, then File > Quit by its key on B.
enum class Gesture { None, CtrlW, CtrlQ, CloseBox, SessionEnds, CtrlQQuitSilently, IconizeThenCtrlQ };
enum class Reply { Cancel, Close };
// Whose action waits above the question: B's, or A's own.
enum class Whose { Others, Own };

struct CloseRow {
    const char* name;
    Gesture first;
    Whose whose;
    Wait wait;
    Reply reply;
    Gesture later;
    Reply laterReply;
    // What the user meets after the later gesture (after the reply when there is none).
    bool laterAsks;
    bool onScreen;
    bool written;
    bool programEnds;
    // Then the action's wait ends by itself (its rings or its program over), and the user looks again.
    bool waitEnds = false;
};

// clang-format off
const CloseRow kCloseRows[] = {
    // name                              first              whose          wait               reply          later                        laterReply     asks   screen written ends
    {"CtrlW_Cancel_CtrlQ_Close",         Gesture::CtrlW,    Whose::Others, Wait::LongProgram, Reply::Cancel, Gesture::CtrlQ,              Reply::Close,  true,  false, true,  true},
    {"CtrlW_Cancel_CtrlQ_Cancel",        Gesture::CtrlW,    Whose::Others, Wait::Rings,       Reply::Cancel, Gesture::CtrlQ,              Reply::Cancel, true,  true,  false, false},
    {"CtrlQ_Cancel_CtrlQ_Close",         Gesture::CtrlQ,    Whose::Others, Wait::Rings,       Reply::Cancel, Gesture::CtrlQ,              Reply::Close,  true,  false, true,  true},
    {"CtrlQ_Cancel_CtrlQ_Close_Program", Gesture::CtrlQ,    Whose::Others, Wait::LongProgram, Reply::Cancel, Gesture::CtrlQ,              Reply::Close,  true,  false, true,  true},
    {"CtrlW_Cancel_CtrlW_Close",         Gesture::CtrlW,    Whose::Others, Wait::Rings,       Reply::Cancel, Gesture::CtrlW,              Reply::Close,  true,  false, true,  false},
    {"CtrlW_Cancel_CtrlW_Cancel",        Gesture::CtrlW,    Whose::Others, Wait::LongProgram, Reply::Cancel, Gesture::CtrlW,              Reply::Cancel, true,  true,  false, false},
    {"CtrlW_Cancel_CloseBox_Close",      Gesture::CtrlW,    Whose::Others, Wait::LongProgram, Reply::Cancel, Gesture::CloseBox,           Reply::Close,  true,  false, true,  false},
    {"CloseBox_Cancel_CloseBox_Cancel",  Gesture::CloseBox, Whose::Others, Wait::Rings,       Reply::Cancel, Gesture::CloseBox,           Reply::Cancel, true,  true,  false, false},
    {"Own_CtrlW_Cancel_CloseBox_Close",  Gesture::CtrlW,    Whose::Own,    Wait::Rings,       Reply::Cancel, Gesture::CloseBox,           Reply::Close,  true,  false, true,  false},
    {"Own_CtrlW_Cancel_CloseBox_Cancel", Gesture::CtrlW,    Whose::Own,    Wait::Rings,       Reply::Cancel, Gesture::CloseBox,           Reply::Cancel, true,  true,  false, false},
    {"CtrlW_Close",                      Gesture::CtrlW,    Whose::Others, Wait::LongProgram, Reply::Close,  Gesture::None,               Reply::Close,  false, false, true,  false},
    {"CtrlW_Close_Rings",                Gesture::CtrlW,    Whose::Others, Wait::Rings,       Reply::Close,  Gesture::None,               Reply::Close,  false, false, true,  false},
    {"Own_CtrlW_Close",                  Gesture::CtrlW,    Whose::Own,    Wait::LongProgram, Reply::Close,  Gesture::None,               Reply::Close,  false, false, true,  false},
    {"CtrlW_Cancel_SessionEnds",         Gesture::CtrlW,    Whose::Others, Wait::LongProgram, Reply::Cancel, Gesture::SessionEnds,        Reply::Close,  false, false, true,  true},
    {"CtrlW_Cancel_CtrlQQuitSilently",   Gesture::CtrlW,    Whose::Others, Wait::Rings,       Reply::Cancel, Gesture::CtrlQQuitSilently,  Reply::Close,  false, false, true,  true},
    // A put aside (its small floating window up, A off the screen) is asked at the quit all the same.
    {"CtrlW_Cancel_Iconize_CtrlQ_Close", Gesture::CtrlW,    Whose::Others, Wait::LongProgram, Reply::Cancel, Gesture::IconizeThenCtrlQ,   Reply::Close,  true,  false, true,  true},
    {"CtrlW_Cancel_Iconize_CtrlQ_Cancel",Gesture::CtrlW,    Whose::Others, Wait::Rings,       Reply::Cancel, Gesture::IconizeThenCtrlQ,   Reply::Cancel, true,  false, false, false},
    // The quit refused is over: when the wait ends, nothing more closes, with A closed meanwhile or not.
    {"CtrlQ_Cancel_CtrlW_Close_WaitEnds",Gesture::CtrlQ,    Whose::Others, Wait::LongProgram, Reply::Cancel, Gesture::CtrlW,              Reply::Close,  true,  false, true,  false, true},
    {"CtrlQ_Cancel_CtrlW_Close_RingsEnd",Gesture::CtrlQ,    Whose::Others, Wait::Rings,       Reply::Cancel, Gesture::CtrlW,              Reply::Close,  true,  false, true,  false, true},
    {"CtrlQ_Cancel_WaitEnds",            Gesture::CtrlQ,    Whose::Others, Wait::Rings,       Reply::Cancel, Gesture::None,               Reply::Close,  false, true,  false, false, true},
};
// clang-format on

// Failures name the row rather than print its bytes.
void PrintTo(const CloseRow& row, std::ostream* out) {
    *out << row.name;
}

const char* buttonFor(Reply reply) {
    return reply == Reply::Close ? "BtnOk" : "BtnCancel";
}

// What the test sees of A and of the waiting action's run at one moment.
struct SeenOfA {
    bool onScreen = false;
    bool written = false;
    bool runUnderway = false;
    bool runCalledOff = false;
};

class CloseAnsweredUnderAWaitTest : public TwoTimerWindowsFixture,
                                    public ::testing::WithParamInterface<CloseRow> {
protected:
    void SetUp() override {
        // What a row does at a quit's first question it does to A's.
        setUpWithAAskedFirst();
        // File > Quit is Qt's own quit, as in the program.
        ApplicationQuitter::setCurrent(std::make_shared<QtApplicationQuitter>());
    }

    void perform(Gesture gesture) {
        if (gesture == Gesture::None)
            return;
        MainWindow* const a = window.data();
        ASSERT_NE(a, nullptr);
        switch (gesture) {
        case Gesture::None:
            break;
        case Gesture::CtrlQQuitSilently:
            app->gAppPref->quitSilently(true);
            [[fallthrough]];
        case Gesture::CtrlW:
        case Gesture::CtrlQ:
            QApplication::setActiveWindow(a);
            QTest::keyClick(a, gesture == Gesture::CtrlW ? Qt::Key_W : Qt::Key_Q, Qt::ControlModifier);
            break;
        case Gesture::CloseBox: {
            QCloseEvent close;
            QCoreApplication::sendEvent(a->windowHandle(), &close);
            break;
        }
        case Gesture::SessionEnds:
            app->quitWithoutQuestions();
            break;
        case Gesture::IconizeThenCtrlQ:
            QApplication::setActiveWindow(a);
            AppMenu::Menu()->choose(*AppMenu::WindowMenuIconize());
            ASSERT_FALSE(a->isVisible());
            ASSERT_TRUE(b);
            QApplication::setActiveWindow(b);
            QTest::keyClick(b, Qt::Key_Q, Qt::ControlModifier);
            break;
        }
    }

    // Ends the action's wait as its own end would: the clock runs on past every ring, or the
    // program ends.
    void endTheWait() {
        if (script) {
            script->kill();
            return;
        }
        clock->advanceTicks(kRingTicks);
    }

    SeenOfA see() const {
        SeenOfA seen;
        seen.onScreen = window && window->isVisible();
        QFile timer(supportPath() + "/TimerInfo.tmr/CountDown.xml");
        seen.written = timer.open(QIODevice::ReadOnly) &&
                       timer.readAll().contains(QString("<TIME>%1</TIME>").arg(countDownOfA).toUtf8());
        seen.runUnderway = CancellableRun::underway(action.get());
        seen.runCalledOff = CancellableRun::calledOff(action.get());
        return seen;
    }

    // Each step acts once ready answers true, from a turn of the event loop of its own: a step that
    // opens a loop (a question) leaves the next steps free to go on inside it.
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void run(const std::vector<Step>& steps) {
        QObject user;
        std::size_t next = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &user, [&] {
            if (next < steps.size() && steps[next].ready())
                QTimer::singleShot(0, &user, steps[next++].act);
        });
        poll.start(1);
        QTimer::singleShot(kDeadlineMs, &user, [&] {
            ADD_FAILURE() << "the test got no further than step " << next;
            clock->advanceTicks(100000000);
            if (script)
                script->kill();
            QCoreApplication::exit(1);
        });
        loopEnd = QCoreApplication::exec();
        poll.stop();
        processDeletes();
    }

    ActionPtr action;
    std::int32_t countDownOfA = 0;
    int loopEnd = -1;
};

TEST_P(CloseAnsweredUnderAWaitTest, TheAnswerIsCarriedOutAtOnce) {
    const CloseRow& row = GetParam();
    const QPointer<MainWindow> a = window.data();
    // The window whose count-down of a second ends under the question, with the action that waits.
    const QPointer<MainWindow> owner = row.whose == Whose::Own ? a : b;
    // A's stopwatch runs throughout, so that every close of A asks.
    showTimer(*a, 0);
    a->TMCNT_Start();
    action = waitingAction(row.wait);
    startCountDown(*owner, 1, action);
    countDownOfA = row.whose == Whose::Own ? 1 : 3600;
    if (row.whose == Whose::Others)
        startCountDown(*a, countDownOfA);

    bool answered = false;
    std::optional<SeenOfA> afterReply;
    bool laterAsked = false;
    bool laterDone = false;
    std::optional<SeenOfA> atTheEnd;
    bool bEndsOpen = false;
    run({
        {[] { return true; },
         [&] {
             // Qt's quit asks the windows in its own order, which setting up made A's first.
             if (row.first == Gesture::CtrlQ) {
                 ASSERT_TRUE(quitAsksABeforeB(a, b)) << "the quit would ask B first";
             }
             perform(row.first);
         }},
        // The question is up: the count-down ends inside its loop, and its action waits there.
        {[] { return shownQuestion() != nullptr; },
         [&] {
             clock->advanceTicks(61);
             if (owner)
                 owner->timerController()->Event_Action();
         }},
        // The action waits above the question: the user answers, and looks once it is carried out.
        {[&] { return CancellableRun::underway(action.get()) && shownQuestion(); },
         [&] {
             answer(*shownQuestion(), buttonFor(row.reply));
             answered = true;
             QTimer::singleShot(0, [&] { afterReply = see(); });
         }},
        {[&] { return afterReply.has_value(); },
         [&] {
             perform(row.later);
             laterDone = true;
         }},
        // A question the later gesture brings is answered.
        {[&] { return laterDone || shownQuestion(); },
         [&] {
             if (AlertQuitWindow* question = shownQuestion()) {
                 laterAsked = true;
                 answer(*question, buttonFor(row.laterReply));
             }
             laterDone = true;
         }},
        // The wait ends by itself (each ring, and each pause, once the clock has come to its end).
        {[&] {
             if (!laterDone || !row.waitEnds || !CancellableRun::underway(action.get()))
                 return laterDone;
             endTheWait();
             return false;
         },
         [&] { bEndsOpen = b && b->isVisible(); }},
        // The program runs on: the user looks, and the test ends it.
        {[&] { return !row.programEnds; },
         [&] {
             atTheEnd = see();
             QCoreApplication::exit(kEndedByTest);
         }},
    });

    ASSERT_TRUE(answered) << "no question, or no wait above it";
    ASSERT_TRUE(afterReply.has_value());
    // At once, while the action still waits.
    EXPECT_EQ(afterReply->onScreen, row.reply == Reply::Cancel) << "A's answer was not carried out at once";
    EXPECT_EQ(afterReply->written, row.reply == Reply::Close);
    const bool ownRunEnds = row.whose == Whose::Own && row.reply == Reply::Close;
    EXPECT_EQ(afterReply->runUnderway && !afterReply->runCalledOff, !ownRunEnds)
        << (ownRunEnds ? "A's own run went on after A closed" : "the run was ended by the answer");

    EXPECT_EQ(laterAsked, row.laterAsks);
    EXPECT_EQ(loopEnd, row.programEnds ? 0 : kEndedByTest);
    if (row.programEnds) {
        EXPECT_TRUE(!a || !a->isVisible());
        EXPECT_TRUE(see().written) << "the program ended past A's unwritten document";
    } else {
        ASSERT_TRUE(atTheEnd.has_value());
        EXPECT_EQ(atTheEnd->onScreen, row.onScreen);
        EXPECT_EQ(atTheEnd->written, row.written);
        // Another window's run goes on whatever A does (until it ends by itself); A's own ends only
        // with A.
        const bool runEnds = (row.whose == Whose::Own && !row.onScreen) || row.waitEnds;
        EXPECT_EQ(atTheEnd->runUnderway && !atTheEnd->runCalledOff, !runEnds);
        if (row.waitEnds) {
            EXPECT_FALSE(atTheEnd->runCalledOff);
            EXPECT_TRUE(bEndsOpen) << "the quit the user refused closed B once the wait ended";
        }
    }
    // A program whose run is called off (A closed with its own run waiting) is left to run on. One
    // whose wait a quit ends goes with the program, as it always did: a quit, also one that closes
    // B in the same turn, and the test's own end of the loop while B's run still waits.
    const bool calledOff = row.whose == Whose::Own && !row.onScreen && !row.programEnds;
    if (row.wait == Wait::LongProgram && calledOff)
        expectTheProgramRunsOn();
}

// B's action quits the application (a quit that asks nothing) while A's question is up: the quit
// closes the question, which counts as no answer, and Qt passes over A, whose close event is still
// on the stack. A is closed all the same, its document written, and the program ends.
TEST_F(CloseAnsweredUnderAWaitTest, AQuitActionUnderTheQuestionWritesTheDocument) {
    countDownOfA = 3600;
    startCountDown(*window, countDownOfA);
    startCountDown(*b, 1, ActionFactory::NewAction("ActionQuitTimer"));
    int questions = 0;
    run({
        {[] { return true; }, [&] { perform(Gesture::CtrlW); }},
        {[] { return shownQuestion() != nullptr; },
         [&] {
             ++questions;
             clock->advanceTicks(61);
             if (b)
                 b->timerController()->Event_Action();
         }},
        // Any later question would be answered Cancel, and keep A.
        {[] { return shownQuestion() != nullptr; },
         [&] {
             ++questions;
             if (AlertQuitWindow* question = shownQuestion())
                 answer(*question, "BtnCancel");
         }},
    });
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(loopEnd, 0);
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_TRUE(see().written) << "the program ended past A's unwritten document";
}

INSTANTIATE_TEST_SUITE_P(, CloseAnsweredUnderAWaitTest, ::testing::ValuesIn(kCloseRows),
                         [](const ::testing::TestParamInfo<CloseRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
