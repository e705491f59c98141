#pragma once

#include "app/AppRealWindowFixture.h"
#include "app/AppTimerWindowCompanions.h"
#include "windows/action_setup/ActionSetupWindow.h"
#include "windows/host/TimerWindowCompanions.h"

#include <memory>

// The program's own timer windows with the program's companions: Edit… opens the real sheet, a
// combined action the real Multiple Actions editor.
class ProgramCompanionsFixture : public AppRealWindowFixture {
protected:
    void SetUp() override {
        AppRealWindowFixture::SetUp();
        auto companions = std::make_shared<AppTimerWindowCompanions>(*app);
        companions->actionSetup = &ActionSetupWindow::Edit;
        TimerWindowCompanions::setCurrent(companions);
    }
    void TearDown() override {
        TimerWindowCompanions::setCurrent(nullptr);
        AppRealWindowFixture::TearDown();
    }
};
