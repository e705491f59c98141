/*
 * Keeps a reference to the setup window; the page has no QObject parent.
 */
#include "windows/action_setup/ActionSetupPage.h"

#include "foundation/Locales.h"

ActionSetupPage::ActionSetupPage(ActionSetupWindow& sheet) : QObject(nullptr), mSheet(sheet) {}

ActionSetupPage::~ActionSetupPage() = default;

QString ActionSetupPage::localized(const char* key) {
    return Locales::localizedString(QString::fromUtf8(key));
}
