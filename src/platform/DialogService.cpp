#include "platform/DialogService.h"

#include "platform/InstalledService.h"
#include "platform/QtDialogService.h"

namespace {
using Installed = InstalledService<DialogService, QtDialogService>;
} // namespace

DialogService& DialogService::current() {
    return Installed::get();
}

void DialogService::setCurrent(std::shared_ptr<DialogService> service) {
    Installed::set(std::move(service));
}

void MsgBox(const QString& text) {
    DialogService::Message message;
    message.message = text;
    DialogService::current().showMessage(message);
}
