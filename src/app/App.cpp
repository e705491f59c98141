#include "app/App.h"

#include "actions/ActionKinds.h"
#include "actions/SpeechService.h"
#include "platform/ApplicationId.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"
#include "platform/TextFunctions.h"
#include "platform/UnhandledExceptionHandler.h"
#include "storage/AppPreferencesMailLogSettings.h"
#include "storage/PreferencesImport.h"
#include "storage/TarvexPrefsImport.h"
#include "timers/ActionFactory.h"
#include "timers/MailLogSettings.h"
#include "windows/secondary/AlertWindowPresenter.h"

#include <QApplication>
#include <cstdlib>

App::App() {
    setVersion(TARVEX_VERSION_MAJOR, TARVEX_VERSION_MINOR, TARVEX_VERSION_BUG, TARVEX_NON_RELEASE_VERSION);
}

namespace {
// An exception that reached the event loop: logged, shown in the localised error dialog, and the
// application keeps running.
class AppExceptionHandler final : public UnhandledExceptionHandler {
public:
    void handleException(std::int32_t code, const QString& message) override {
        SystemLog::write(logLine(code, message));
        App* app = App::current();
        if (!app)
            return;
        const QString pattern = app->getCFBundleLocalizedString(
            QStringLiteral("errors"), QStringLiteral("An error of type ^0 has occurred"), {});
        app->displayLocalizedErrorMessage(Replace(pattern, QStringLiteral("^0"), Str(code)), message);
    }
};
} // namespace

App* App::current() {
    return dynamic_cast<App*>(Application::current());
}

void App::Open() {
    UnhandledExceptionHandler::setCurrent(std::make_shared<AppExceptionHandler>());
    installAlertWindowPresenter();
    ActionFactory::setQuitSilentlyHandler([] {
        App* app = App::current();
        if (!app)
            throw NilObjectException(QStringLiteral("There is no application object"));
        app->gQuitSilently = true;
    });
    registerActionKinds();

    // The preferences, with the one-time import of the previous preference file.
    PreviousPreferencesImport::setCurrent(std::make_shared<TarvexPrefsImport>());
    gAppPref = NewObject<AppPreferences>();
    MailLogSettings::setCurrent(std::make_shared<AppPreferencesMailLogSettings>(gAppPref));
    // The rest of the start-up sequence (support folder, menus, documents and their windows)
    // grows here as those parts arrive.
}

void App::Close() {
    if (gAppPref) {
        gAppPref->write();
        if (const ActionPtr quitAction = gAppPref->actionOnExit())
            ActionFactory::ActionExecute(quitAction);
    }
    MailLogSettings::setCurrent(nullptr);
    // The speech engine goes before the Qt application does.
    SpeechService::setCurrent(nullptr);
}

int App::run(int argc, char** argv) {
    // Window placement and cursor moves need X11: under Wayland, run through XWayland unless the
    // user chose a platform.
    if (std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "xcb", 0);

    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvex Timer"));
    QApplication::setOrganizationName(QStringLiteral("Tarvex"));
    QApplication::setDesktopFileName(ApplicationId());
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(TARVEX_VERSION_MAJOR)
                                            .arg(TARVEX_VERSION_MINOR)
                                            .arg(TARVEX_VERSION_BUG));

    App app;
    app.open();
    QObject::connect(&qtApplication, &QCoreApplication::aboutToQuit, [&app] { app.close(); });
    return QApplication::exec();
}
