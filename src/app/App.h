#pragma once

#include "app/Menu.h"
#include "foundation/ZRKAppBundle.h"
#include "storage/AppPreferences.h"

#include <cstdint>
#include <functional>
#include <memory>

// The application object. It starts the program once its bundle is open and carries the
// application-wide state that the windows and actions read.
class App : public ZRKAppBundle {
public:
    // Builds the menu bar (the application's, which every window shows) and binds the application's
    // menu commands.
    App();
    ~App() override;

    // The current application object, or nullptr when there is none.
    static App* current();

    // Creates the Qt application and this object, opens the bundle and runs the event loop until
    // the application quits; returns the exit code.
    static int run(int argc, char** argv);

    // Set just before an action that logs out, restarts, shuts down or quits runs, so that closing
    // windows does not ask whether to quit while timers run.
    bool gQuitSilently = false;

    // The application's preferences, read when the application opens and written when it quits.
    std::shared_ptr<AppPreferences> gAppPref;

    // The menu bar of the application and of every window.
    const std::shared_ptr<::Menu>& menuBar() const { return mMenuBar; }

    // What the menu commands do with windows and services that other parts of the application
    // provide; each command's handler calls its own. An empty one leaves the command without effect.
    std::function<void()> showAboutWindow;                        // About
    std::function<void(std::int32_t pane)> showPreferencesWindow; // Preferences, on the last pane
    std::function<void()> checkForUpdates;                        // Check for Updates
    std::function<void()> createTimerWindow;                      // File > New Timer
    std::function<void()> chooseDocumentToOpen;                   // File > Open
    // File > Close; when empty the command closes the active window.
    std::function<void()> closeFrontWindow;

    // The application's enabling step: File > Close can be chosen exactly while a window is open.
    void Event_EnableMenuItems();

protected:
    void Open() override;
    void Close() override;

private:
    void _ApplicationAddMenuHandlers();
    bool _AppleAbout_Action();
    bool _FileClose_Action();
    bool _EditPreferences_Action();
    bool _AppleVisitTarvex_Action();
    bool _HelpMenuOnlineSupport_Action();
    bool _AppleUpdates_Action();
    bool _HelpMenuTimerSupport_Action();
    bool _FileNewTimer_Action();
    bool _FileOpen_Action();

    // Menu captions from the string tables, then one Format > Font entry per installed font.
    void App_Load_LocalizedMenus();
    void App_LoadMenuFont();

    std::shared_ptr<::Menu> mMenuBar;
};
