#include "gui/Window.h"
#include "gui/CheckBox.h"
#include "gui/PushButton.h"
#include "gui/WindowList.h"
#include "platform/NestedEventLoop.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>

namespace {

// A window with two controls, as a design builds it; every Open lands in one journal.
class JournalWindow : public Window {
public:
    explicit JournalWindow(QStringList& journal) : mJournal(journal) {
        check = new CheckBox(this);
        button = new PushButton(this);
        connect(check, &CheckBox::Open, this, [this] { mJournal.append(QStringLiteral("check")); });
        connect(button, &PushButton::Open, this, [this] { mJournal.append(QStringLiteral("button")); });
    }

    CheckBox* check;
    PushButton* button;
    std::function<void()> whenOpening;

protected:
    void Event_Open() override {
        mJournal.append(QStringLiteral("window"));
        if (whenOpening)
            whenOpening();
        Window::Event_Open();
    }

private:
    QStringList& mJournal;
};

void activate(QWidget& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
}

QList<Window*> frontWindows(int count) {
    QList<Window*> windows;
    for (int index = 0; index < count; ++index)
        windows.append(WindowList::at(index));
    return windows;
}

} // namespace

TEST(WindowTest, OpenComesOnceAfterTheControlsOpenedAndBeforeTheFirstShow) {
    QStringList journal;
    JournalWindow window(journal);
    bool visibleAtOpen = true;
    window.whenOpening = [&] { visibleAtOpen = window.isVisible(); };
    int opens = 0;
    QObject::connect(&window, &Window::Open, [&] { ++opens; });

    window.show();
    window.hide();
    window.show();
    window.openWindow();

    EXPECT_EQ(journal, (QStringList{"check", "button", "window"}));
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(visibleAtOpen);
    EXPECT_TRUE(window.isWindowOpen());
}

TEST(WindowTest, AWindowClosedWhileOpeningIsNeverShown) {
    QStringList journal;
    JournalWindow window(journal);
    window.whenOpening = [&] { window.Close(); };

    window.show();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(journal, (QStringList{"check", "button", "window"}));
}

TEST(WindowTest, CancelCloseKeepsTheWindowOpenUntilItAllowsTheClose) {
    Window window;
    bool cancel = true;
    int asked = 0;
    int closed = 0;
    window.onCancelClose = [&] {
        ++asked;
        return cancel;
    };
    QObject::connect(&window, &Window::Closed, [&] { ++closed; });
    window.show();

    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(WindowList::at(0), &window);

    cancel = false;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(closed, 1);
    for (int index = 0; index < WindowList::count(); ++index)
        EXPECT_NE(WindowList::at(index), &window);
}

// The window's CancelClose asks a question in a loop of its own, and a wait starts inside that loop:
// the answer is carried out at once, not when the wait ends. The window here is not deleted on
// close: once everything has returned it is as any closed window, and shows and closes again.
TEST(WindowTest, AQuestionAnsweredUnderAWaitIsCarriedOutAtOnce) {
    for (const bool closeIt : {true, false}) {
        SCOPED_TRACE(closeIt ? "Close" : "Keep");
        Window window;
        Window question;
        int asked = 0;
        int closed = 0;
        // The user's answer (true: close), until a decision takes it: a decision made while the
        // question is still on the stack below takes the answer given there.
        std::optional<bool> given;
        window.onCancelClose = [&] {
            ++asked;
            if (!given)
                question.ShowModal();
            return given ? !*std::exchange(given, std::nullopt) : true;
        };
        QObject::connect(&window, &Window::Closed, [&] { ++closed; });

        QEventLoop waitAbove;
        bool visibleUnderTheWait = true;
        int closedUnderTheWait = -1;
        int askedUnderTheWait = -1;
        bool visibleAfterClosingAgain = true;
        // Inside the question's loop a wait starts; inside the wait the user answers.
        QTimer::singleShot(0, &window, [&] {
            QTimer::singleShot(0, &window, [&] {
                given = closeIt;
                question.Close();
                QTimer::singleShot(0, &window, [&] {
                    visibleUnderTheWait = window.isVisible();
                    closedUnderTheWait = closed;
                    askedUnderTheWait = asked;
                    if (!closeIt) {
                        // Kept: closing it again asks again; this time the answer is Close.
                        QTimer::singleShot(0, &window, [&] {
                            given = true;
                            question.Close();
                        });
                        window.Close();
                        visibleAfterClosingAgain = window.isVisible();
                    }
                    waitAbove.quit();
                });
            });
            const NestedEventLoop nesting;
            waitAbove.exec();
        });
        window.show();
        window.close();

        EXPECT_EQ(visibleUnderTheWait, !closeIt);
        EXPECT_EQ(closedUnderTheWait, closeIt ? 1 : 0);
        EXPECT_EQ(askedUnderTheWait, 2) << "the answer was not carried out before the wait ended";
        if (!closeIt) {
            EXPECT_FALSE(visibleAfterClosingAgain);
            EXPECT_EQ(asked, 3);
        }
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(closed, 1);
        for (int index = 0; index < WindowList::count(); ++index)
            EXPECT_NE(WindowList::at(index), &window);

        window.onCancelClose = nullptr;
        window.show();
        EXPECT_TRUE(window.close());
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(closed, 2);
    }
}

// A window whose close was held up and kept (its question answered Cancel under a wait) is asked
// again by the next quit, before Qt closes anything. While that question is up a wait starts above it
// too; the user answers Cancel, then closes the window again and answers Close. The quit was refused
// by that Cancel: once the wait ends, the other held window is not asked for it, and the quit stops.
TEST(WindowTest, AQuitRefusedUnderAWaitAsksNoOtherHeldWindow) {
    // A window with a question of its own: the answer given (true: close) is taken by the decision
    // that asks next; without one it shows its question, or answers at once (keep) when told to.
    struct Asking {
        Window window;
        Window question;
        int asked = 0;
        std::optional<bool> given;
        bool answerAtOnce = false;
        Asking() {
            window.onCancelClose = [this] {
                ++asked;
                if (!given && !answerAtOnce)
                    question.ShowModal();
                return given ? !*std::exchange(given, std::nullopt) : true;
            };
        }
        void answer(bool close) {
            given = close;
            question.Close();
        }
    };
    Asking a;
    Asking c;
    QObject user;
    // Runs step in a turn of its own, inside a wait of ours that starts in the loop running then.
    const auto insideAWait = [&user](const std::function<void(QEventLoop&)>& step) {
        QTimer::singleShot(0, &user, [&user, step] {
            QEventLoop wait;
            QTimer::singleShot(0, &user, [&wait, step] { step(wait); });
            const NestedEventLoop nesting;
            wait.exec();
        });
    };
    int cAskedBeforeTheQuit = -1;
    bool quitAccepted = true;
    bool aClosedByTheUser = false;
    // Both windows' closes held up and kept: A's question and C's, each answered Cancel under a wait.
    insideAWait([&](QEventLoop& underA) {
        a.answer(false);
        QTimer::singleShot(0, &user, [&] {
            insideAWait([&](QEventLoop& underC) {
                c.answer(false);
                QTimer::singleShot(0, &user, [&] {
                    cAskedBeforeTheQuit = c.asked;
                    // The quit asks A, whose question a wait holds up in its turn.
                    insideAWait([&](QEventLoop& underTheQuit) {
                        a.answer(false);
                        QTimer::singleShot(0, &user, [&] {
                            // Closed again, A asks again, and closes.
                            QTimer::singleShot(0, &user, [&] { a.answer(true); });
                            a.window.Close();
                            aClosedByTheUser = !a.window.isVisible();
                            // Should C be asked all the same, it keeps at once.
                            c.answerAtOnce = true;
                            underTheQuit.quit();
                        });
                    });
                    QEvent quit(QEvent::Quit);
                    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
                    quitAccepted = quit.isAccepted();
                    underC.quit();
                });
            });
            c.window.close();
            underA.quit();
        });
    });
    a.window.show();
    c.window.show();
    a.window.close();

    EXPECT_TRUE(aClosedByTheUser);
    EXPECT_EQ(cAskedBeforeTheQuit, 2);
    EXPECT_EQ(c.asked, cAskedBeforeTheQuit) << "the refused quit asked another window";
    EXPECT_FALSE(quitAccepted);
    EXPECT_TRUE(c.window.isVisible());
    EXPECT_FALSE(a.window.isVisible());
    a.window.onCancelClose = nullptr;
    c.window.onCancelClose = nullptr;
}

TEST(WindowTest, ShowModalWaitsUntilTheWindowIsClosed) {
    Window window;
    Qt::WindowModality modality = Qt::NonModal;
    bool visibleDuringRun = false;
    QTimer::singleShot(0, &window, [&] {
        modality = window.windowModality();
        visibleDuringRun = window.isVisible();
        window.Close();
    });

    window.ShowModal();

    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_TRUE(visibleDuringRun);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
}

TEST(WindowTest, ShowModalAlsoEndsWhenTheWindowIsHiddenOrDestroyed) {
    Window hidden;
    QTimer::singleShot(0, &hidden, [&] { hidden.hide(); });
    hidden.ShowModal();
    EXPECT_FALSE(hidden.isVisible());

    auto* destroyed = new Window;
    QTimer::singleShot(0, destroyed, [&] { delete destroyed; });
    destroyed->ShowModal(); // returns although the window is gone
    SUCCEED();
}

TEST(WindowTest, ShowModalWithinRunsAsASheetOfTheParentWindow) {
    Window parent;
    parent.setGeometry(100, 100, 300, 200);
    parent.show();
    auto* inner = new QWidget(&parent);
    Window sheet;
    Qt::WindowModality modality = Qt::NonModal;
    QWindow* transientParent = nullptr;
    QTimer::singleShot(0, &sheet, [&] {
        modality = sheet.windowModality();
        transientParent = sheet.windowHandle() ? sheet.windowHandle()->transientParent() : nullptr;
        sheet.Close();
    });

    sheet.ShowModalWithin(inner); // any widget of the parent window serves

    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_EQ(transientParent, parent.windowHandle());
    EXPECT_FALSE(sheet.isVisible());
    // The parent owned the sheet only while it was shown.
    EXPECT_EQ(sheet.parentWidget(), nullptr);
}

// A sheet closed by the user (it had the activation) leaves its own window in front and active, not
// whichever window the window system would pick; a window the user went to meanwhile keeps it.
TEST(WindowTest, AClosedSheetHandsTheActivationBackToItsWindow) {
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "another window active" : "the sheet active");
        Window owner;
        Window other;
        for (Window* window : {&owner, &other}) {
            window->resize(200, 100);
            window->show();
        }
        activate(owner);
        activate(other);
        Window sheet;
        QWidget* activeOnSheet = nullptr;
        QTimer::singleShot(0, &sheet, [&] {
            QApplication::processEvents(); // the window system's activation of the sheet shown
            activeOnSheet = QApplication::activeWindow();
            if (elsewhere)
                activate(other);
            sheet.Close();
        });

        sheet.ShowModalWithin(&owner);
        QApplication::processEvents(); // the window system's answer to the activation asked for

        EXPECT_EQ(activeOnSheet, &sheet);
        Window* const expected = elsewhere ? &other : &owner;
        EXPECT_EQ(QApplication::activeWindow(), expected);
        EXPECT_EQ(WindowList::at(0), expected);
    }
}

// The sheet's loop returns late, another window's wait having run inside it; the user went to
// another application after closing the sheet. The sheet handed the activation back as it closed,
// and nothing takes it from the other application when the loop returns.
TEST(WindowTest, ASheetWhoseLoopReturnsLateLeavesTheActivationWhereTheUserWent) {
    Window owner;
    owner.resize(200, 100);
    owner.show();
    activate(owner);
    Window sheet;
    QWidget* activeAfterClose = nullptr;
    bool waited = false;
    QTimer::singleShot(0, &sheet, [&] {
        QApplication::processEvents(); // the window system's activation of the sheet shown
        QEventLoop otherWait;
        QTimer::singleShot(0, &otherWait, [&] {
            waited = true;
            sheet.Close();
            QApplication::processEvents();
            activeAfterClose = QApplication::activeWindow();
            QApplication::setActiveWindow(nullptr); // the user is in another application
            otherWait.quit();
        });
        otherWait.exec();
    });

    sheet.ShowModalWithin(&owner);
    QApplication::processEvents();

    EXPECT_TRUE(waited);
    EXPECT_EQ(activeAfterClose, &owner);
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

// A sheet's own window closed while the sheet's loop cannot return yet (another wait runs inside
// it): neither goes before the loop has returned, ShowModalWithin says so, and the window goes
// once the caller is back in the event loop.
TEST(WindowTest, AWindowClosedWhileItsSheetsLoopIsOnTheStackGoesAfterwards) {
    for (const bool sheetToo : {false, true}) {
        SCOPED_TRACE(sheetToo ? "the sheet deleted on close too" : "the window");
        QPointer<Window> owner = new Window;
        owner->setAttribute(Qt::WA_DeleteOnClose);
        owner->resize(200, 100);
        owner->show();
        QPointer<Window> sheet = new Window;
        if (sheetToo)
            sheet->setAttribute(Qt::WA_DeleteOnClose);
        bool heldInside = false;
        QTimer::singleShot(0, sheet, [&] {
            QEventLoop otherWait;
            QTimer::singleShot(0, &otherWait, [&] {
                sheet->Close();
                owner->Close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                heldInside = owner && sheet;
                otherWait.quit();
            });
            otherWait.exec();
        });
        bool stillOpen = true;
        bool aliveOnReturn = false;
        // Tied to this case's locals: a failed case leaves nothing to fire in the next one.
        QObject thisCase;
        QTimer::singleShot(0, &thisCase, [&] {
            stillOpen = sheet->ShowModalWithin(owner);
            aliveOnReturn = owner && sheet;
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(heldInside);
        EXPECT_TRUE(aliveOnReturn);
        EXPECT_FALSE(stillOpen);
        EXPECT_FALSE(owner);
        EXPECT_EQ(static_cast<bool>(sheet), !sheetToo);
        delete sheet.data();
    }
}

TEST(WindowTest, WindowListKeepsActivationOrderAndDropsClosedAndDestroyedWindows) {
    Window a;
    Window b;
    auto c = std::make_unique<Window>();
    for (Window* window : {&a, &b, c.get()}) {
        window->resize(100, 100);
        window->show();
    }

    activate(a);
    activate(b);
    activate(*c);
    EXPECT_EQ(frontWindows(3), (QList<Window*>{c.get(), &b, &a}));

    activate(a);
    EXPECT_EQ(frontWindows(3), (QList<Window*>{&a, c.get(), &b}));

    c.reset();
    EXPECT_EQ(frontWindows(2), (QList<Window*>{&a, &b}));

    a.close();
    EXPECT_EQ(WindowList::at(0), &b);
    EXPECT_EQ(WindowList::at(WindowList::count()), nullptr);
    EXPECT_EQ(WindowList::at(-1), nullptr);

    // A closed window shown again comes back at the front.
    a.show();
    EXPECT_EQ(WindowList::at(0), &a);
}

TEST(WindowTest, ActivationRaisesActivateAndDeactivate) {
    Window a;
    Window b;
    a.show();
    b.show();
    QStringList events;
    QObject::connect(&a, &Window::Activate, [&] { events.append(QStringLiteral("a on")); });
    QObject::connect(&a, &Window::Deactivate, [&] { events.append(QStringLiteral("a off")); });

    activate(a);
    activate(b);

    EXPECT_EQ(events, (QStringList{"a on", "a off"}));
}

TEST(WindowTest, GeometryIsTheContentAreaAndFollowsTheLimits) {
    Window window;
    window.setGeometry(40, 50, 300, 200);
    window.show();
    int resized = 0;
    int moved = 0;
    QObject::connect(&window, &Window::Resized, [&] { ++resized; });
    QObject::connect(&window, &Window::Moved, [&] { ++moved; });

    window.setLeft(120);
    window.setTop(90);
    EXPECT_EQ(window.geometry(), QRect(120, 90, 300, 200));
    EXPECT_GE(moved, 1);

    window.setMinHeight(150);
    window.setMaxHeight(400);
    window.setHeight(500);
    EXPECT_EQ(window.Height(), 400);
    window.setHeight(100);
    EXPECT_EQ(window.Height(), 150);
    EXPECT_GE(resized, 2);

    window.setResizable(false);
    EXPECT_EQ(window.minimumSize(), QSize(300, 150));
    EXPECT_EQ(window.maximumSize(), QSize(300, 150));
    // Code still sizes a window the user cannot resize.
    window.setHeight(318);
    EXPECT_EQ(window.size(), QSize(300, 318));
    EXPECT_EQ(window.maximumSize(), QSize(300, 318));

    window.setResizable(true);
    EXPECT_EQ(window.minimumSize(), QSize(0, 150));
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, 400));
}

// Return and Enter press the default button, Escape the cancel button, when the focused control
// passes the key on; a key the window's KeyDown handles goes no further.
class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        field = new QLineEdit(&window);
        okButton = new PushButton(&window);
        okButton->setDefault(true);
        cancelButton = new PushButton(&window);
        cancelButton->setCancel(true);
        QObject::connect(okButton, &PushButton::Action, [this] { ++okPresses; });
        QObject::connect(cancelButton, &PushButton::Action, [this] { ++cancelPresses; });
        window.show();
        activate(window);
        field->setFocus();
    }

    Window window;
    QLineEdit* field = nullptr;
    PushButton* okButton = nullptr;
    PushButton* cancelButton = nullptr;
    int okPresses = 0;
    int cancelPresses = 0;
};

TEST_F(WindowKeysTest, ReturnEnterAndEscapePressTheirButtons) {
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(okPresses, 2);
    EXPECT_EQ(cancelPresses, 0);

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(cancelPresses, 1);
    EXPECT_EQ(okPresses, 2);
}

TEST_F(WindowKeysTest, DisabledOrHiddenButtonsAreNotPressed) {
    okButton->setEnabled(false);
    cancelButton->hide();

    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Escape);

    EXPECT_EQ(okPresses, 0);
    EXPECT_EQ(cancelPresses, 0);
}

TEST_F(WindowKeysTest, AKeyDownHandlerThatHandlesTheKeyStopsTheButton) {
    int asked = 0;
    window.onKeyDown = [&](QKeyEvent* event) {
        ++asked;
        return event->key() == Qt::Key_Return;
    };

    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Escape);

    EXPECT_EQ(asked, 2);
    EXPECT_EQ(okPresses, 0);
    EXPECT_EQ(cancelPresses, 1);
}

TEST_F(WindowKeysTest, ClickingAButtonRaisesItsAction) {
    QTest::mouseClick(okButton, Qt::LeftButton);
    EXPECT_EQ(okPresses, 1);
}

TEST(WindowTest, AMenuBarInTheWindowStandsAboveAContentAreaThatKeepsTheDesignsCoordinates) {
    Window window;
    window.setMinHeight(100);
    window.setMaxHeight(400);
    auto* bar = new QMenuBar;
    bar->addMenu(QStringLiteral("File"));
    window.setWindowMenuBar(bar);
    ASSERT_FALSE(bar->isNativeMenuBar()); // no global menu bar on the test platform
    auto* button = new PushButton(window.content());
    button->setGeometry(10, 20, 80, 20);
    window.setWidth(300);
    window.setHeight(200);
    window.show();

    const int barHeight = window.menuBarHeight();
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(window.Height(), 200);
    EXPECT_EQ(window.geometry().height(), 200 + barHeight);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, barHeight));
    EXPECT_EQ(window.content()->geometry(), QRect(0, barHeight, 300, 200));
    EXPECT_EQ(button->mapTo(&window, QPoint(0, 0)), QPoint(10, 20 + barHeight));
    // The limits are the content's.
    EXPECT_EQ(window.minimumHeight(), 100 + barHeight);
    EXPECT_EQ(window.maximumHeight(), 400 + barHeight);

    window.resize(320, 250 + barHeight);
    EXPECT_EQ(window.content()->geometry(), QRect(0, barHeight, 320, 250));
    EXPECT_EQ(bar->width(), 320);

    // A click on the control inside the content area reaches it.
    int clicks = 0;
    QObject::connect(button, &PushButton::Action, [&] { ++clicks; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(WindowTest, PlacesAndSizesAtTheEndsOfAnIntStayWithinWhatAWidgetCanHave) {
    // Values from a hand-made file reach these setters: none may overflow on its way to Qt.
    Window window;
    auto* bar = new QMenuBar;
    bar->addMenu(QStringLiteral("File"));
    window.setWindowMenuBar(bar);
    window.setGeometry(40, 50, 300, 200);
    struct Case {
        int value;
        int place;
        int size;
    };
    for (const Case& c : {Case{INT_MAX, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}, Case{INT_MIN, -QWIDGETSIZE_MAX, 0},
                          Case{150, 150, 150}}) {
        window.setLeft(c.value);
        window.setTop(c.value);
        EXPECT_EQ(window.Left(), c.place) << c.value;
        EXPECT_EQ(window.Top(), c.place) << c.value;
        window.setWidth(c.value);
        window.setHeight(c.value);
        EXPECT_LE(window.width(), QWIDGETSIZE_MAX) << c.value;
        EXPECT_LE(window.height(), QWIDGETSIZE_MAX) << c.value;
        EXPECT_GE(window.Height(), 0) << c.value;
        if (c.size == 150) {
            EXPECT_EQ(window.Width(), 150);
            EXPECT_EQ(window.Height(), 150);
        }
    }
}

TEST(WindowTest, WithoutAMenuBarTheWindowIsItsOwnContent) {
    Window window;
    window.setHeight(120);
    EXPECT_EQ(window.content(), &window);
    EXPECT_EQ(window.menuBarHeight(), 0);
    EXPECT_EQ(window.Height(), 120);
}

TEST(WindowTest, CancelCloseKnowsWhetherTheApplicationIsQuitting) {
    Window window;
    std::vector<bool> quitting;
    window.onCancelClose = [&] {
        quitting.push_back(Window::appQuitting());
        return true; // stays open, which also ends the quit
    };
    window.show();

    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_FALSE(quit.isAccepted());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(Window::appQuitting());

    window.close();
    EXPECT_EQ(quitting, (std::vector<bool>{true, false}));
    window.onCancelClose = nullptr;
}

TEST(WindowTest, ThePointerOverTheWindowRaisesMouseEnterAndMouseExit) {
    Window window;
    QStringList journal;
    QObject::connect(&window, &Window::MouseEnter, [&] { journal.append(QStringLiteral("enter")); });
    QObject::connect(&window, &Window::MouseExit, [&] { journal.append(QStringLiteral("exit")); });
    window.Show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&window, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&window, &leave);
    EXPECT_EQ(journal, QStringList({"enter", "exit"}));
}

TEST(WindowTest, MinimizeMinimisesAndRaisesMinimizedOnce) {
    Window window;
    int minimized = 0;
    QObject::connect(&window, &Window::Minimized, [&] { ++minimized; });
    window.Show();
    window.Minimize();
    EXPECT_TRUE(window.isMinimized());
    window.Minimize(); // already minimised: no second event
    EXPECT_EQ(minimized, 1);
}
