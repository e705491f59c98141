#pragma once

#include <QString>
#include <cstdint>
#include <memory>

// Where an exception ends that reached an event-loop boundary (a button's handler, a timer tick):
// it is reported and the application keeps running. The application installs its own handler (the
// localised error dialog); the default one writes "Tarvex Timer: Code=<n>;Message=<text>" to the
// system log and shows the same line in a message box.
class UnhandledExceptionHandler {
public:
    virtual ~UnhandledExceptionHandler() = default;

    virtual void handleException(std::int32_t code, const QString& message) = 0;

    // The handler in use; the default one unless another was installed.
    static UnhandledExceptionHandler& current();
    // nullptr goes back to the default handler.
    static void setCurrent(std::shared_ptr<UnhandledExceptionHandler> handler);

    // Call inside a catch block: hands the exception being handled to the current handler, with the
    // error number and message of a RuntimeException, the text of any other std::exception (code 0),
    // or "Unknown exception" for anything else.
    static void handleCurrentException();

    // The system log line for an exception.
    static QString logLine(std::int32_t code, const QString& message);
};

// Runs work and hands any exception it raises to the unhandled-exception handler: the guard of every
// event-loop boundary.
template <typename Work> void RunGuarded(Work&& work) noexcept {
    try {
        work();
    } catch (...) {
        try {
            UnhandledExceptionHandler::handleCurrentException();
        } catch (...) {
            // The handler itself failed: nothing more can be reported without risking the event loop.
        }
    }
}
