#pragma once

#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <cstdint>
#include <functional>
#include <memory>

class AppPreferences;
class MenuBar;
class Window;

// What the windows that edit settings (the preferences window and its panes, the action setup
// sheet and its pages) need of the application, without linking to it. The application installs
// its answers while it lives; without an application there is none (current() is nil), and each
// window does what it does without one.
class SettingsWindowHost {
public:
    virtual ~SettingsWindowHost() = default;

    // The application's preferences; nil before they were read.
    virtual std::shared_ptr<AppPreferences> gAppPref() const = 0;
    // The application's support folder; nil when none.
    virtual FolderItemPtr am_FolderSupport() const = 0;
    // The application's one menu bar; nil when there is none.
    virtual std::shared_ptr<MenuBar> menuBar() const = 0;
    // The administrator authentication of the application's right: true only when granted.
    virtual bool App_ValidateWithPassword() = 0;
    // Turns the force-quit lock on or off; the system's status.
    virtual std::int32_t handleForceQuit(bool on) = 0;
    // The log-mail preferences may have changed: every timer window takes them.
    virtual void LogMailsendStatusChangedNotification() = 0;
    // Whether window is one of the application's timer windows.
    virtual bool isTimerWindow(const Window* window) const = 0;
    // The music player the application found; nil when none.
    virtual FolderItemPtr App_iTunesTarget() const = 0;
    // The icon of file at size pixels; nil when there is none.
    virtual PicturePtr App_GetFileIcon(const FolderItemPtr& file, std::int32_t size) = 0;
    // What the application's Preferences command runs with the pane to show.
    virtual void setPreferencesWindow(std::function<void(std::int32_t pane)> show) = 0;

    // The application's answers; nil without an application.
    static SettingsWindowHost* current();
    // nullptr: no application.
    static void setCurrent(std::shared_ptr<SettingsWindowHost> host);
};
