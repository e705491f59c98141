#pragma once

#include "gui/Window.h"
#include "timers/TimersContainer.h"

// The base of the timer window: a window the user can also move by dragging its background (any
// place that no control covers), never so far left or up that its title bar would leave the main
// screen's available area; the right and bottom are free, so the window can go onto screens right
// of or below the main one. As a TimersContainer it answers with nothing: "", "" and nullptr, which
// the timer window replaces with its own answers.
class DraggableWindow : public Window, public TimersContainer {
    Q_OBJECT
public:
    explicit DraggableWindow(QWidget* parent = nullptr);

    QString TMCNT_LogAndGet() override;
    QString TMCNT_LogAndGetAll() override;
    TimerSimpleClock* TMCNT_SimpleClockInstance() override;

    // The height of the frame above the content (the title bar), as measured; 0 where the window
    // has no frame of its own, such as without a window manager.
    int titleBarHeight() const { return pTitleBarH; }

Q_SIGNALS:
    // After the window followed a background drag to (x, y), in window coordinates.
    void MouseDrag(int x, int y);

protected:
    // true: the user may resize the window within its limits; false: it keeps its current size.
    void GrowTab(bool resizable);

    // Measures the title bar, then raises Open. A subclass's override calls this first.
    void Event_Open() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int measureTitleBar() const;

    // The grab point (window coordinates at the press) and the limits of the drag that follows it.
    int pDragX = 0;
    int pTop = 0;
    int pLeft = 0;
    int pDragY = 0;
    int pTitleBarH = 0;
    bool mDragging = false;
};
