#include "platform/UnhandledExceptionHandler.h"

#include "platform/DialogService.h"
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

std::shared_ptr<UnhandledExceptionHandler>& installedHandler() {
    static std::shared_ptr<UnhandledExceptionHandler> handler = std::make_shared<DefaultExceptionHandler>();
    return handler;
}
} // namespace

UnhandledExceptionHandler& UnhandledExceptionHandler::current() {
    return *installedHandler();
}

void UnhandledExceptionHandler::setCurrent(std::shared_ptr<UnhandledExceptionHandler> handler) {
    installedHandler() = handler ? std::move(handler) : std::make_shared<DefaultExceptionHandler>();
}

void UnhandledExceptionHandler::handleCurrentException() {
    try {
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
