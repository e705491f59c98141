#include "windows/preferences/PaneSupport.h"

#include "app/App.h"
#include "platform/RuntimeException.h"

namespace PaneSupport {
App& app() {
    App* const application = App::current();
    if (!application)
        throw NilObjectException(QStringLiteral("There is no application object"));
    return *application;
}

AppPreferences& prefs() {
    const auto& preferences = app().gAppPref;
    if (!preferences)
        throw NilObjectException(QStringLiteral("The preferences are not read yet"));
    return *preferences;
}
} // namespace PaneSupport
