/*
 * Forwards every TimerWindowHost call to the App it holds. Password validation, background state,
 * new timer windows, print setup and document-closed notices run on the App. gQuitSilently,
 * gAppPref and am_FolderSupport read the App's members directly, while the quitting, full-screen
 * and menu-bar queries call the App's accessors. No call keeps any state here.
 */
#include "app/AppTimerWindowHost.h"

#include "app/App.h"
#include "app/Menu.h"

bool AppTimerWindowHost::App_ValidateWithPassword() {
    return mApp.App_ValidateWithPassword();
}

bool AppTimerWindowHost::App_IsInBackground() {
    return mApp.App_IsInBackground();
}

void AppTimerWindowHost::App_CreateTimerWindow() {
    mApp.App_CreateTimerWindow();
}

PrinterSetupPtr AppTimerWindowHost::App_PrintSetup(QWidget* window, const PrinterSetupPtr& setup) {
    return mApp.App_PrintSetup(window, setup);
}

void AppTimerWindowHost::documentClosedNotification(const QString& uid) {
    mApp.documentClosedNotification(uid);
}

bool AppTimerWindowHost::gQuitSilently() const {
    return mApp.gQuitSilently;
}

bool AppTimerWindowHost::quittingWithoutQuestions() const {
    return mApp.quittingWithoutQuestions();
}

bool AppTimerWindowHost::fullScreenMode() const {
    return mApp.fullScreenMode();
}

std::shared_ptr<AppPreferences> AppTimerWindowHost::gAppPref() const {
    return mApp.gAppPref;
}

FolderItemPtr AppTimerWindowHost::am_FolderSupport() const {
    return mApp.am_FolderSupport;
}

std::shared_ptr<MenuBar> AppTimerWindowHost::menuBar() const {
    return mApp.menuBar();
}
