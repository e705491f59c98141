#pragma once

#include <functional>

class QWidget;

// Runs work once a widget's new look is painted: the widget's pending paint is done at once (a
// repaint, where an update would wait for the event loop and come after the work), and work is
// queued behind it, to run when the event loop next turns. A click that selects a row and then
// starts something slow (the first sound of a run may wait for the media backend to start) so shows
// its selection first. The work runs also when the widget is gone by then (a click on a row and one
// on Done may be taken at one turn): it holds what it uses. An exception of work is handled as at
// any event.
class PaintedThen {
public:
    static void run(QWidget& widget, std::function<void()> work);
};
