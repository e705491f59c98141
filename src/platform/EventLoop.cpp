#include "platform/EventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

bool DoEvents(int milliseconds) {
    if (!QCoreApplication::instance())
        return true;
    if (milliseconds <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return true;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // After QCoreApplication::exit every new loop of the thread ends at once with -1 (the timer
    // above ends it with 0), until the application's own loop has returned.
    return loop.exec() != -1;
}
