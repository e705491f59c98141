/*
 * Shows the object's stored error code in the application's error dialog, or does nothing while
 * the code is 0; a non-empty detail also places the code in a localised sentence shown with that
 * detail.
 */
#include "foundation/BaseObject.h"

#include "foundation/ZRKAppBundle.h"
#include "platform/TextFunctions.h"

void BaseObject::errorLocalizedDisplay(const QString& detail) {
    if (libraryError == 0)
        return;
    ZRKAppBundle& app = ZRKAppBundle::require();
    if (!detail.isEmpty()) {
        const QString text = app.getCFBundleLocalizedString(
            QStringLiteral("errors"), QStringLiteral("An error of type ^0 has occurred"), {});
        app.displayLocalizedErrorMessage(Replace(text, QStringLiteral("^0"), Str(libraryError)), detail);
        return;
    }
    app.displayLocalizedErrorMessage(libraryError);
}
