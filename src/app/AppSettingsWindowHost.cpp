/*
 * Forwards each settings-window request to the App it was built with. Preferences, the support
 * folder and the menu bar are read from the App's members or accessors. Password checks,
 * force-quit and mail-status logging run on the App, and timer-window recognition goes through the
 * App's timer window factory. setPreferencesWindow stores the given callback in the App's
 * showPreferencesWindow, replacing any earlier one.
 */
#include "app/AppSettingsWindowHost.h"

#include "app/App.h"
#include "app/Menu.h"
#include "app/TimerWindowFactory.h"

std::shared_ptr<AppPreferences> AppSettingsWindowHost::gAppPref() const {
    return mApp.gAppPref;
}

FolderItemPtr AppSettingsWindowHost::am_FolderSupport() const {
    return mApp.am_FolderSupport;
}

std::shared_ptr<MenuBar> AppSettingsWindowHost::menuBar() const {
    return mApp.menuBar();
}

bool AppSettingsWindowHost::App_ValidateWithPassword() {
    return mApp.App_ValidateWithPassword();
}

std::int32_t AppSettingsWindowHost::handleForceQuit(bool on) {
    return mApp.handleForceQuit(on);
}

void AppSettingsWindowHost::LogMailsendStatusChangedNotification() {
    mApp.LogMailsendStatusChangedNotification();
}

bool AppSettingsWindowHost::isTimerWindow(const Window* window) const {
    return mApp.timerWindowFactory().isTimerWindow(window);
}

FolderItemPtr AppSettingsWindowHost::App_iTunesTarget() const {
    return mApp.App_iTunesTarget();
}

PicturePtr AppSettingsWindowHost::App_GetFileIcon(const FolderItemPtr& file, std::int32_t size) {
    return mApp.App_GetFileIcon(file, size);
}

void AppSettingsWindowHost::setPreferencesWindow(std::function<void(std::int32_t pane)> show) {
    mApp.showPreferencesWindow = std::move(show);
}
