#include "platform/GuardedApplication.h"

#include "platform/UnhandledExceptionHandler.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        try {
            UnhandledExceptionHandler::handleCurrentException();
        } catch (...) {
            // The handler itself failed: nothing more can be reported without risking the loop.
        }
        return false;
    }
}
