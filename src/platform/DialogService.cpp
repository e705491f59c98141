#include "platform/DialogService.h"

#include "platform/QtDialogService.h"

namespace {
std::shared_ptr<DialogService>& installedService() {
    static std::shared_ptr<DialogService> service = std::make_shared<QtDialogService>();
    return service;
}
} // namespace

DialogService& DialogService::current() {
    return *installedService();
}

void DialogService::setCurrent(std::shared_ptr<DialogService> service) {
    installedService() = service ? std::move(service) : std::make_shared<QtDialogService>();
}

void MsgBox(const QString& text) {
    DialogService::Message message;
    message.message = text;
    DialogService::current().showMessage(message);
}
