/*
 * Repaints a visible widget at once, then queues work on the application object for the next
 * event-loop turn.
 */
#include "gui/PaintedThen.h"

#include "platform/UnhandledExceptionHandler.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

void PaintedThen::run(QWidget& widget, std::function<void()> work) {
    if (widget.isVisible())
        widget.repaint();
    QTimer::singleShot(0, QCoreApplication::instance(), [work = std::move(work)] { RunGuarded(work); });
}
