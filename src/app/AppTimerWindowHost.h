/*
 * Declares the TimerWindowHost implementation bound to one App by reference, with an override for
 * each host service.
 */
#pragma once

#include "windows/host/TimerWindowHost.h"

class App;

// The application's answers to its timer windows: each service is the application object's own.
class AppTimerWindowHost : public TimerWindowHost {
public:
    explicit AppTimerWindowHost(App& app) : mApp(app) {}

    bool App_ValidateWithPassword() override;
    bool App_IsInBackground() override;
    void App_CreateTimerWindow() override;
    PrinterSetupPtr App_PrintSetup(QWidget* window, const PrinterSetupPtr& setup) override;
    void documentClosedNotification(const QString& uid) override;
    bool gQuitSilently() const override;
    bool quittingWithoutQuestions() const override;
    bool fullScreenMode() const override;
    std::shared_ptr<AppPreferences> gAppPref() const override;
    FolderItemPtr am_FolderSupport() const override;
    std::shared_ptr<MenuBar> menuBar() const override;

private:
    // The App must outlive this host, since each override dereferences this reference.
    App& mApp;
};
