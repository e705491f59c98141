/*
 * Starts the application through App::run, whose setup callback installs the app's timer window
 * host, its timer window companions with the action setup editor, and its screen windows. The
 * callback also puts the preferences window into the settings host and sets how the About box is
 * shown. It returns the main window factory, given a callback that returns the app's folder
 * support when called.
 */
#include "app/App.h"
#include "app/AppScreenWindows.h"
#include "app/AppTimerWindowCompanions.h"
#include "app/AppTimerWindowHost.h"
#include "app/MainWindowFactory.h"
#include "timers/ScreenWindows.h"
#include "windows/action_setup/ActionSetupWindow.h"
#include "windows/host/SettingsWindowHost.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/preferences/PreferencesWindow.h"
#include "windows/secondary/AboutBox.h"

int main(int argc, char** argv) {
    return App::run(argc, argv, [](App& app) {
        TimerWindowHost::setCurrent(std::make_shared<AppTimerWindowHost>(app));
        const auto companions = std::make_shared<AppTimerWindowCompanions>(app);
        companions->actionSetup = &ActionSetupWindow::Edit;
        TimerWindowCompanions::setCurrent(companions);
        ScreenWindows::setCurrent(std::make_shared<AppScreenWindows>());
        PreferencesWindow::installIn(SettingsWindowHost::current());
        app.showAboutWindow = [] { AboutBox::instance()->Show(); };
        return std::make_shared<MainWindowFactory>([&app] { return app.am_FolderSupport; });
    });
}
