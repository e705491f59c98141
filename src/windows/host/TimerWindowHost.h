#pragma once

#include "platform/FolderItem.h"

#include <QString>
#include <memory>

class AppPreferences;
class MenuBar;
class PrinterSetup;
class QWidget;
using PrinterSetupPtr = std::shared_ptr<PrinterSetup>;

// What a timer window needs of the application object, without linking to it: the application
// installs itself here when it starts (its own services answer), and tests install a double.
// Until one is installed nothing is granted, nothing is in the background, and there are no
// preferences, menu bar or support folder.
class TimerWindowHost {
public:
    virtual ~TimerWindowHost() = default;

    // The administrator authentication of the application's right: true only when granted; a
    // failure other than a cancel is logged by the application on every timer window.
    virtual bool App_ValidateWithPassword() { return false; }
    // The application is not the active one.
    virtual bool App_IsInBackground() { return false; }
    // Opens a new timer window on a new document.
    virtual void App_CreateTimerWindow() {}
    // Runs the page setup dialog for the window from setup (a new one when nil); nil when cancelled.
    virtual PrinterSetupPtr App_PrintSetup(QWidget* /*window*/, const PrinterSetupPtr& /*setup*/) {
        return nullptr;
    }
    // A window closed: the application drops the open document of that uid from its list.
    virtual void documentClosedNotification(const QString& /*uid*/) {}
    // Set for good once an action that quits, logs out, restarts or shuts down has run.
    virtual bool gQuitSilently() const { return false; }
    // The application ends with the session: nobody is there to answer a question, so windows
    // close without asking anything.
    virtual bool quittingWithoutQuestions() const { return false; }
    // The full-screen timer window is up.
    virtual bool fullScreenMode() const { return false; }
    // The application's preferences; nil before they were read.
    virtual std::shared_ptr<AppPreferences> gAppPref() const { return nullptr; }
    // The application's support folder, holding the default document "TimerInfo"; nil when none.
    virtual FolderItemPtr am_FolderSupport() const { return nullptr; }
    // The application's one menu bar, which every timer window shows; nil when there is none.
    virtual std::shared_ptr<MenuBar> menuBar() const { return nullptr; }

    static TimerWindowHost& current();
    // nullptr goes back to the host that answers nothing.
    static void setCurrent(std::shared_ptr<TimerWindowHost> host);
};
