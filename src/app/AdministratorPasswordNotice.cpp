/*
 * Fills one DialogService message with the Caution icon, a localized headline and a localized
 * explanation naming the two causes, then hands it to the current dialog service.
 */
#include "app/AdministratorPasswordNotice.h"

#include "foundation/Locales.h"
#include "platform/DialogService.h"

void AdministratorPasswordNotice::showCannotAsk() {
    DialogService::Message message;
    message.icon = DialogService::Caution;
    message.message = Locales::localizedString(
        QStringLiteral("The administrator's password cannot be asked on this computer."));
    message.explanation = Locales::localizedString(QStringLiteral(
        "No authentication agent is running on this desktop, or the system bus cannot be reached."));
    DialogService::current().showMessage(message);
}
