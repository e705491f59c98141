/*
 * Routes an exception that reached a boundary to the installed handler, or to a default that logs
 * the line and shows it in a message box. handleCurrentException must run inside a catch block,
 * because it rethrows the active exception to learn its type.
 */
#include "platform/UnhandledExceptionHandler.h"

#include "platform/DialogService.h"
#include "platform/InstalledService.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"

#include <exception>

namespace {
class DefaultExceptionHandler final : public UnhandledExceptionHandler {
public:
    void handleException(std::int32_t code, const QString& message) override {
        const QString line = logLine(code, message);
        SystemLog::write(line);
        MsgBox(line);
    }
};

} // namespace

UnhandledExceptionHandler& UnhandledExceptionHandler::current() {
    return InstalledService<UnhandledExceptionHandler, DefaultExceptionHandler>::get();
}

void UnhandledExceptionHandler::setCurrent(std::shared_ptr<UnhandledExceptionHandler> handler) {
    InstalledService<UnhandledExceptionHandler, DefaultExceptionHandler>::set(std::move(handler));
}

void UnhandledExceptionHandler::handleCurrentException() {
    // The catch clauses are tried in order, so a RuntimeException keeps its own error number and
    // any other exception gets code 0.
    try {
        // A bare throw with no exception being handled calls std::terminate.
        throw;
    } catch (const RuntimeException& e) {
        current().handleException(e.errorNumber(), e.message());
    } catch (const std::exception& e) {
        current().handleException(0, QString::fromUtf8(e.what()));
    } catch (...) {
        current().handleException(0, QStringLiteral("Unknown exception"));
    }
}

QString UnhandledExceptionHandler::logLine(std::int32_t code, const QString& message) {
    return QStringLiteral("Tarvex Timer: Code=") + QString::number(code) + QStringLiteral(";Message=") +
           message;
}
