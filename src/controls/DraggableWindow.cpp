#include "controls/DraggableWindow.h"

#include "platform/UnhandledExceptionHandler.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

DraggableWindow::DraggableWindow(QWidget* parent) : Window(parent) {}

QString DraggableWindow::TMCNT_LogAndGet() {
    return QString();
}

QString DraggableWindow::TMCNT_LogAndGetAll() {
    return QString();
}

TimerSimpleClock* DraggableWindow::TMCNT_SimpleClockInstance() {
    return nullptr;
}

void DraggableWindow::GrowTab(bool resizable) {
    setResizable(resizable);
}

int DraggableWindow::measureTitleBar() const {
    return geometry().top() - frameGeometry().top();
}

void DraggableWindow::Event_Open() {
    // Textured windows elsewhere draw a separator line under their title bar that had to be turned
    // off; Qt windows draw none, so there is nothing to set here.
    pTitleBarH = measureTitleBar();
    Window::Event_Open();
}

void DraggableWindow::mousePressEvent(QMouseEvent* event) {
    // A press on a control belongs to the control, even when the control leaves it unhandled and Qt
    // passes it on to the window.
    const QPoint position = event->position().toPoint();
    if (event->button() != Qt::LeftButton || childAt(position)) {
        Window::mousePressEvent(event);
        return;
    }
    RunGuarded([&] {
        pDragX = position.x();
        pDragY = position.y();
        // The frame is known only once the window manager has framed the window, which is usually
        // after the window opened: measure again when the first measure found none.
        if (pTitleBarH == 0)
            pTitleBarH = measureTitleBar();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        pLeft = available.left();
        pTop = available.top() + pTitleBarH;
    });
    mDragging = true;
    event->accept();
}

void DraggableWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!mDragging || !(event->buttons() & Qt::LeftButton)) {
        Window::mouseMoveEvent(event);
        return;
    }
    event->accept();
    RunGuarded([&] {
        // Where the window goes so that the grab point stays under the mouse. Taken from the screen
        // position (the same as Left + x - pDragX), which stays right while the window system has
        // not yet caught up with the previous move.
        const QPoint global = event->globalPosition().toPoint();
        const int newLeft = global.x() - pDragX;
        const int newTop = global.y() - pDragY;
        const int left = newLeft > pLeft ? newLeft : pLeft;
        const int top = newTop > pTop ? newTop : pTop;
        if (left != Left() || top != Top())
            setGeometry(QRect(QPoint(left, top), geometry().size()));
        const QPoint position = event->position().toPoint();
        Q_EMIT MouseDrag(position.x(), position.y());
    });
}

void DraggableWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (!mDragging) {
        Window::mouseReleaseEvent(event);
        return;
    }
    mDragging = false;
    event->accept();
}
