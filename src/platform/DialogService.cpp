/*
 * Picks the dialog service: the unattended one whenever the flag is set, whatever is installed,
 * otherwise the installed one, or the Qt dialogs by default.
 */
#include "platform/DialogService.h"

#include "platform/InstalledService.h"
#include "platform/QtDialogService.h"
#include "platform/UnattendedDialogService.h"

namespace {
bool gUnattended = false;
} // namespace

DialogService& DialogService::current() {
    // Built on first use and then shared by every call while the flag stays set.
    if (gUnattended) {
        static UnattendedDialogService unattended;
        return unattended;
    }
    return InstalledService<DialogService, QtDialogService>::get();
}

void DialogService::setUnattended(bool unattended) {
    gUnattended = unattended;
}

bool DialogService::isUnattended() {
    return gUnattended;
}

void DialogService::setCurrent(std::shared_ptr<DialogService> service) {
    InstalledService<DialogService, QtDialogService>::set(std::move(service));
}

void MsgBox(const QString& text) {
    DialogService::Message message;
    message.message = text;
    DialogService::current().showMessage(message);
}
