/*
 * Declares the SettingsWindowHost implementation that is bound to one App by reference and
 * overrides each host call with a one-line forward to it.
 */
#pragma once

#include "windows/host/SettingsWindowHost.h"

class App;

// The application's answers to the windows that edit settings: each is the application object's own.
class AppSettingsWindowHost : public SettingsWindowHost {
public:
    explicit AppSettingsWindowHost(App& app) : mApp(app) {}

    std::shared_ptr<AppPreferences> gAppPref() const override;
    FolderItemPtr am_FolderSupport() const override;
    std::shared_ptr<MenuBar> menuBar() const override;
    bool App_ValidateWithPassword() override;
    std::int32_t handleForceQuit(bool on) override;
    void LogMailsendStatusChangedNotification() override;
    bool isTimerWindow(const Window* window) const override;
    FolderItemPtr App_iTunesTarget() const override;
    PicturePtr App_GetFileIcon(const FolderItemPtr& file, std::int32_t size) override;
    void setPreferencesWindow(std::function<void(std::int32_t pane)> show) override;

private:
    // A reference, not ownership: the App must outlive this host, since every override reads or
    // changes it.
    App& mApp;
};
