#pragma once

class Window;

namespace Ui {
class MainWindow;
}

// What the timer window's design becomes at run time, beyond its .ui file: the big faces narrowed
// to fit, which controls take the focus from the keyboard only, the captions, pictures and
// receivers each control gets as it opens, and the clock page's date and face placed on the timer
// box. Only looks and placement: no behaviour of the window's.
class TimerWindowDesign {
public:
    // The faces, focus policies and the timers' construction phase, right after the design is built.
    static void prepare(Ui::MainWindow& ui);
    // The controls' Open handlers (window: the context and content of the controls).
    static void connectOpenHandlers(Window& window, Ui::MainWindow& ui);
    // The clock page's date label and clock face, in window coordinates on the timer box.
    static void placeClock(Window& window, Ui::MainWindow& ui);
};
