#pragma once

#include "AppShellFixture.h"
#include "app/AppTimerWindowHost.h"
#include "app/MainWindowFactory.h"
#include "gui/WindowList.h"
#include "platform/Clock.h"
#include "platform/ManualClock.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/timer/MainWindow.h"

#include <QPointer>

// The application with the program's own timer windows, made as the program makes them, on a
// manual clock; window is the one it opened on its first document.
class AppRealWindowFixture : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        clock = std::make_shared<ManualClock>(1000000, 1710068400.0);
        Clock::setCurrent(clock);
        beforeOpen = [this] {
            TimerWindowHost::setCurrent(std::make_shared<AppTimerWindowHost>(*app));
            app->setTimerWindowFactory(
                std::make_shared<MainWindowFactory>([this] { return app->am_FolderSupport; }));
        };
        start();
        window = dynamic_cast<MainWindow*>(WindowList::at(0));
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override {
        delete window.data();
        AppShellFixture::TearDown();
        TimerWindowHost::setCurrent(nullptr);
        Clock::setCurrent(nullptr);
    }

    std::shared_ptr<ManualClock> clock;
    QPointer<MainWindow> window;
};
