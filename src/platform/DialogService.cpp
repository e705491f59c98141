#include "platform/DialogService.h"

#include "platform/InstalledService.h"
#include "platform/QtDialogService.h"

DialogService& DialogService::current() {
    return InstalledService<DialogService, QtDialogService>::get();
}

void DialogService::setCurrent(std::shared_ptr<DialogService> service) {
    InstalledService<DialogService, QtDialogService>::set(std::move(service));
}

void MsgBox(const QString& text) {
    DialogService::Message message;
    message.message = text;
    DialogService::current().showMessage(message);
}
