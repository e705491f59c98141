// Walks the sequences of what a user does with two timer windows when an action's wait runs above a
// close question: A's count-down of an hour runs throughout; B's count-down ends under the first
// question that comes, and its action rings until the clock or a call-off ends it. Every sequence of
// gestures up to a depth is played from a fresh start, through real Qt events on the program's own
// windows, and after each gesture the test checks what must always hold:
// - the program ends only after a Close given to a quit's question, a quit that asks nothing, or
//   the session's end;
// - A's document is written when A closes or the program ends; as long as the program runs, A is
//   on the screen, put aside (iconized), or closed and written;
// - A leaves only by a Close answered to a question, or at the session's end;
// - a close or a quit while A is open (its timers run) asks;
// - B's run ends only by itself, with B's own close, or with a quit that went on;
// - no window is asked twice for one gesture;
// - the program counts as quitting exactly while a quit's question is up.
#include "TwoTimerWindowsFixture.h"
#include "app/Menu.h"
#include "platform/CancellableRun.h"
#include "platform/QtApplicationQuitter.h"
#include "support/DeferredDeletes.h"
#include "windows/secondary/IconizeWnd.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: the test programs may be compiled in batches of sources.
namespace close_and_quit_walk {

// A sequence whose gestures never complete fails instead of hanging the test.
constexpr int kSequenceDeadlineMs = 50000;
// The loop's end when the test ends it: the program itself did not end.
constexpr int kEndedByTest = 7;
// Longer than the pause between two rings of B's action: 10 s.
constexpr std::int64_t kRingTicks = 600;
// How many gestures a sequence holds at most.
constexpr std::size_t kDepth = 5;
// Turns of the event loop a gesture is given after it returned, for what it posted (a close carried
// out at the next turn, a deletion).
constexpr int kSettleTurns = 3;

enum class Gesture { CtrlW, CtrlQ, CloseBox, Iconize, Restore, Cancel, Close, WaitEnds, SessionEnds };

const char* nameOf(Gesture gesture) {
    switch (gesture) {
    case Gesture::CtrlW:
        return "CtrlW";
    case Gesture::CtrlQ:
        return "CtrlQ";
    case Gesture::CloseBox:
        return "CloseBox";
    case Gesture::Iconize:
        return "Iconize";
    case Gesture::Restore:
        return "Restore";
    case Gesture::Cancel:
        return "Cancel";
    case Gesture::Close:
        return "Close";
    case Gesture::WaitEnds:
        return "WaitEnds";
    case Gesture::SessionEnds:
        return "SessionEnds";
    }
    return "?";
}

std::string nameOf(const std::vector<Gesture>& sequence) {
    std::string name;
    for (const Gesture gesture : sequence)
        name += (name.empty() ? "" : " ") + std::string(nameOf(gesture));
    return name.empty() ? "(start)" : name;
}

// What the user sees at one moment.
struct Seen {
    bool ended = false;
    bool questionUp = false;
    bool aShown = false;
    bool aAside = false;
    // A is among the application's open windows.
    bool aListed = false;
    bool written = false;
    bool bOpen = false;
    bool bTimerRuns = false;
    bool runGoesOn = false;

    bool aOpen() const { return aShown || aAside; }
};

// Counts the questions that come (each showing of the quit question).
class QuestionCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<AlertQuitWindow*>(watched))
            ++count;
        return false;
    }
};

class CloseAndQuitWalkTest : public TwoTimerWindowsFixture {
protected:
    void SetUp() override { startAfresh(); }
    void TearDown() override { endRun(); }

    void startAfresh() {
        running = true;
        // A quit's first question is A's, so that a quit asks A first in every sequence.
        setUpWithAAskedFirst();
        // File > Quit is Qt's own quit, as in the program.
        ApplicationQuitter::setCurrent(std::make_shared<QtApplicationQuitter>());
        showTimer(*window, 0);
        window->TMCNT_Start();
        startCountDown(*window, kCountDownOfA);
        action = waitingAction(Wait::Rings);
        // Two rings: once the time of the second has come the wait ends, as soon as no loop above
        // holds it up.
        action->Parameter("NTMS", 2);
        startCountDown(*b, 1, action);
        fired = false;
        startedOnce = false;
        waitOver = false;
        QCoreApplication::instance()->installEventFilter(&questions);
        questions.count = 0;
    }

    void endRun() {
        if (!std::exchange(running, false))
            return;
        QCoreApplication::instance()->removeEventFilter(&questions);
        // A question left up when the test ended the loop, and A's floating window, go with the run.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<AlertQuitWindow*>(top) || qobject_cast<IconizeWnd*>(top))
                top->deleteLater();
        }
        processDeletes();
        TwoTimerWindowsFixture::TearDown();
    }

    static IconizeWnd* aside() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* floating = qobject_cast<IconizeWnd*>(top); floating && floating->isVisible())
                return floating;
        }
        return nullptr;
    }

    Seen see(bool ended) const {
        Seen seen;
        seen.ended = ended;
        seen.questionUp = shownQuestion() != nullptr;
        seen.aShown = window && window->isVisible();
        seen.aAside = !seen.aShown && aside() != nullptr;
        for (int i = 0; i < WindowList::count(); ++i)
            seen.aListed = seen.aListed || (window && WindowList::at(i) == window.data());
        QFile timer(supportPath() + "/TimerInfo.tmr/CountDown.xml");
        seen.written = timer.open(QIODevice::ReadOnly) &&
                       timer.readAll().contains(QString("<TIME>%1</TIME>").arg(kCountDownOfA).toUtf8());
        seen.bOpen = b && b->isVisible();
        seen.bTimerRuns = seen.bOpen && !fired;
        seen.runGoesOn = CancellableRun::underway(action.get()) && !CancellableRun::calledOff(action.get());
        return seen;
    }

    // The gestures the user can make in what they see.
    std::vector<Gesture> possible(const Seen& seen) const {
        std::vector<Gesture> gestures;
        if (seen.ended)
            return gestures;
        if (seen.questionUp) {
            gestures = {Gesture::Cancel, Gesture::Close};
        } else {
            if (seen.aShown)
                gestures = {Gesture::CtrlW, Gesture::CloseBox, Gesture::Iconize};
            if (seen.aAside)
                gestures.push_back(Gesture::Restore);
            gestures.push_back(Gesture::CtrlQ);
        }
        if (seen.runGoesOn && !waitOver)
            gestures.push_back(Gesture::WaitEnds);
        gestures.push_back(Gesture::SessionEnds);
        return gestures;
    }

    void perform(Gesture gesture) {
        switch (gesture) {
        case Gesture::CtrlW:
        case Gesture::CtrlQ: {
            // The key goes to the timer window in front: A when it is shown, else B.
            MainWindow* const front = window && window->isVisible() ? window.data()
                                      : b && b->isVisible()         ? b.data()
                                                                    : nullptr;
            if (!front) {
                AppMenu::Menu()->choose(*AppMenu::Menu()->Lookup("FileQuit"));
                break;
            }
            QApplication::setActiveWindow(front);
            QTest::keyClick(front, gesture == Gesture::CtrlW ? Qt::Key_W : Qt::Key_Q, Qt::ControlModifier);
            break;
        }
        case Gesture::CloseBox:
            if (window) {
                QCloseEvent close;
                QCoreApplication::sendEvent(window->windowHandle(), &close);
            }
            break;
        case Gesture::Iconize:
            QApplication::setActiveWindow(window);
            AppMenu::Menu()->choose(*AppMenu::WindowMenuIconize());
            break;
        case Gesture::Restore:
            if (IconizeWnd* floating = aside())
                QTest::mouseClick(floating, Qt::LeftButton, {}, QPoint(10, 10));
            break;
        case Gesture::Cancel:
        case Gesture::Close:
            if (AlertQuitWindow* question = shownQuestion())
                answer(*question, gesture == Gesture::Close ? "BtnOk" : "BtnCancel");
            break;
        case Gesture::WaitEnds:
            clock->advanceTicks(kRingTicks);
            waitOver = true;
            break;
        case Gesture::SessionEnds:
            app->quitWithoutQuestions();
            break;
        }
    }

    // Checks what must hold after gesture took the user from before to after, questionsCome
    // questions having come meanwhile; quitAsking: a quit's question is up (or was answered Close
    // in this gesture).
    void check(Gesture gesture, const Seen& before, const Seen& after, int questionsCome, bool quitAsking,
               const std::string& sequence) {
        SCOPED_TRACE("after " + sequence);
        if (after.ended) {
            const bool quitGoesOn = (gesture == Gesture::Close && quitAsking) ||
                                    (gesture == Gesture::CtrlQ && questionsCome == 0);
            EXPECT_TRUE(quitGoesOn || gesture == Gesture::SessionEnds)
                << "the program ended although nobody confirmed a quit";
            EXPECT_TRUE(after.written) << "the program ended past A's unwritten document";
        } else {
            EXPECT_TRUE(after.aShown || after.aAside || after.written) << "A vanished unwritten";
            EXPECT_TRUE(!after.aAside || after.aListed) << "A's floating window stayed up for a closed A";
        }
        const bool aLeft = before.aOpen() && (after.ended || !after.aOpen());
        if (aLeft) {
            EXPECT_TRUE(after.written) << "A closed unwritten";
            EXPECT_TRUE(gesture == Gesture::SessionEnds || (gesture == Gesture::Close && before.questionUp))
                << "A closed without a Close answered";
        }
        const bool closesA = gesture == Gesture::CtrlW || gesture == Gesture::CloseBox;
        if ((closesA && before.aShown) || (gesture == Gesture::CtrlQ && before.aOpen())) {
            EXPECT_GE(questionsCome, 1) << "closing or quitting asked nothing while A's timers run";
        }
        if (before.runGoesOn && !after.runGoesOn) {
            const bool bClosed = before.bOpen && !after.bOpen;
            EXPECT_TRUE(waitOver || bClosed || after.ended) << "B's run was called off";
        }
        int mayAsk = 0;
        if (closesA)
            mayAsk = 1;
        else if (gesture == Gesture::CtrlQ || gesture == Gesture::Close)
            mayAsk = (before.aOpen() ? 1 : 0) + (before.bTimerRuns ? 1 : 0);
        EXPECT_LE(questionsCome, mayAsk) << "a window was asked twice for one gesture";
    }

    // Plays the gestures chosen along path from a fresh start, checking after each; then goes on with
    // the first possible gesture each time, up to the depth. Returns the path played: at each place
    // what was possible and the gesture chosen.
    struct Place {
        Gesture chosen;
        std::vector<Gesture> possible;
    };
    std::vector<Place> play(std::vector<Place> path) {
        QObject user;
        std::size_t next = 0;
        Seen before = see(false);
        // A quit's question is up, or the quit goes on after a Close.
        bool quitAsking = false;
        bool busy = false;
        bool returned = false;
        int questionsAtStart = 0;
        int settle = 0;
        bool ended = true;
        const auto afterGesture = [&] {
            const Gesture done = path[next].chosen;
            const Seen after = see(false);
            const int come = questions.count - questionsAtStart;
            check(done, before, after, come, quitAsking, nameOf(sequenceOf(path, next + 1)));
            // The question up is a quit's from a quit's first question on, until the quit is over:
            // refused, or gone on with nothing left to ask. A close's question is no quit's.
            if (done == Gesture::CtrlQ)
                quitAsking = come > 0;
            else if (done == Gesture::Cancel || done == Gesture::CtrlW || done == Gesture::CloseBox)
                quitAsking = false;
            quitAsking = quitAsking && after.questionUp;
            // A refused quit is over at once, though its handling returns only with the wait: a
            // close meanwhile is only a close.
            EXPECT_EQ(Window::appQuitting(), quitAsking)
                << "quitting or not, after " << nameOf(sequenceOf(path, next + 1));
            before = after;
            ++next;
            busy = false;
            if (next == path.size() && next < kDepth) {
                const std::vector<Gesture> now = possible(after);
                if (!now.empty())
                    path.push_back({now.front(), now});
            }
            if (next == path.size())
                QCoreApplication::exit(kEndedByTest);
        };
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &user, [&] {
            if (!busy) {
                if (next >= path.size())
                    return;
                // Played again, a place may offer other gestures (Qt's quit asks the windows, the
                // small floating window among them, in an order of its own): the walk goes on from
                // there with the first gesture it offers now, and that one alone, so that the walk
                // always moves on.
                const std::vector<Gesture> now = possible(before);
                if (std::find(now.begin(), now.end(), path[next].chosen) == now.end()) {
                    path.resize(next);
                    path.push_back({now.front(), {now.front()}});
                }
                busy = true;
                returned = false;
                settle = kSettleTurns;
                questionsAtStart = questions.count;
                if (path[next].chosen == Gesture::CtrlQ)
                    quitAsking = true;
                QTimer::singleShot(0, &user, [&, gesture = path[next].chosen] {
                    perform(gesture);
                    returned = true;
                });
                return;
            }
            // The first question brings B's count-down to its end: its action waits above it, in a
            // turn of the loop of its own.
            if (!fired && b && shownQuestion()) {
                fired = true;
                questionsWhenFired = questions.count;
                QTimer::singleShot(0, &user, [&] {
                    clock->advanceTicks(61);
                    if (b)
                        b->timerController()->Event_Action();
                });
                return;
            }
            const bool starting = fired && b && !CancellableRun::underway(action.get()) &&
                                  !CancellableRun::calledOff(action.get()) && !startedOnce;
            if (fired && CancellableRun::underway(action.get()))
                startedOnce = true;
            // A wait whose time is over, or whose run was called off, returns (on a pass of its own
            // loop) unless a question asked after it began runs above it.
            const bool heldUp = questions.count > questionsWhenFired && shownQuestion();
            const bool waitEnding = (waitOver || CancellableRun::calledOff(action.get())) && !heldUp &&
                                    CancellableRun::underway(action.get());
            const bool done = (returned || questions.count > questionsAtStart) && !waitEnding && !starting;
            if (done && --settle <= 0)
                afterGesture();
        });
        poll.start(1);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &user, [&] {
            ADD_FAILURE() << "no end to the gesture " << nameOf(sequenceOf(path, next + 1));
            clock->advanceTicks(100000000);
            QCoreApplication::exit(1);
        });
        deadline.start(kSequenceDeadlineMs);
        ended = QCoreApplication::exec() != kEndedByTest;
        poll.stop();
        deadline.stop();
        if (ended && next < path.size()) {
            // The program ended within the gesture.
            const Seen after = see(true);
            check(path[next].chosen, before, after, questions.count - questionsAtStart, quitAsking,
                  nameOf(sequenceOf(path, next + 1)));
            path.resize(next + 1);
        }
        // Whatever still rings ends with the run.
        clock->advanceTicks(100000000);
        processDeletes();
        return path;
    }

    static std::vector<Gesture> sequenceOf(const std::vector<Place>& path, std::size_t length) {
        std::vector<Gesture> sequence;
        for (std::size_t i = 0; i < length && i < path.size(); ++i)
            sequence.push_back(path[i].chosen);
        return sequence;
    }

    static constexpr std::int32_t kCountDownOfA = 3600;
    ActionPtr action;
    // B's count-down was brought to its end; its action's run was seen under way.
    bool fired = false;
    bool startedOnce = false;
    // The time of B's ring is over (its wait returns once nothing above holds it up).
    bool waitOver = false;
    int questionsWhenFired = 0;
    bool running = false;
    QuestionCounter questions;
};

TEST_F(CloseAndQuitWalkTest, WhatMustHoldHoldsAfterEveryGesture) {
    // The first place: what the user can do at the start.
    std::vector<Place> path = {{Gesture::CtrlW, possible(see(false))}};
    int sequences = 0;
    while (!path.empty() && !HasFailure()) {
        path = play(path);
        ++sequences;
        endRun();
        // The next sequence: the last place with a gesture not yet tried takes it.
        while (!path.empty()) {
            Place& last = path.back();
            auto tried = std::find(last.possible.begin(), last.possible.end(), last.chosen);
            if (tried != last.possible.end() && ++tried != last.possible.end()) {
                last.chosen = *tried;
                break;
            }
            path.pop_back();
        }
        if (!path.empty())
            startAfresh();
    }
    std::cout << "[ walked    ] " << sequences << " sequences of up to " << kDepth << " gestures\n";
}

} // namespace close_and_quit_walk
