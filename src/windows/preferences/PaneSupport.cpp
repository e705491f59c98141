/*
 * Turns the settings host's nullable answers into references for the panes: a missing application
 * or unread preferences raise NilObjectException, which handlers run under RunGuarded pass on to
 * the application's handling of unhandled failures.
 */
#include "windows/preferences/PaneSupport.h"

#include "platform/RuntimeException.h"
#include "windows/host/SettingsWindowHost.h"

namespace PaneSupport {
SettingsWindowHost& app() {
    SettingsWindowHost* const application = SettingsWindowHost::current();
    if (!application)
        throw NilObjectException(QStringLiteral("There is no application object"));
    return *application;
}

AppPreferences& prefs() {
    const std::shared_ptr<AppPreferences> preferences = app().gAppPref();
    if (!preferences)
        throw NilObjectException(QStringLiteral("The preferences are not read yet"));
    return *preferences;
}
} // namespace PaneSupport
