#pragma once

#include <QApplication>

// The Qt application of the program: every event and every queued slot call that Qt delivers goes
// through notify, which is where an exception that our code let escape is caught and handed to
// the unhandled-exception handler. Qt's event loop itself must never see an exception; the event
// that raised it counts as not handled and the application goes on.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
