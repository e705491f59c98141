#include "windows/timer/TimerWindowMenus.h"

#include "controls/DraggableWindow.h"
#include "controls/EditTimersEvents.h"
#include "gui/MenuBar.h"
#include "timers/TimerManager.h"
#include "windows/timer/TimerEventLog.h"
#include "windows/timer/TimerWindowCommands.h"
#include "windows/timer/TimerWindowDocument.h"
#include "windows/timer/TimerWindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The window's commands as the menus reach them, each call recorded.
class RecordingCommands : public TimerWindowCommands {
public:
    void TimerService_StartStop() override { calls.append("startstop"); }
    void TimerService_Reset() override { calls.append("reset"); }
    void MainWD_Iconize() override { calls.append("iconize"); }
    void TMCNT_FullScreenMode() override { calls.append("fullscreen"); }
    bool tabIntoLog() override { return false; }
    TimerServiceInterface* shownTimer() const override { return nullptr; }
    std::int32_t shownPage() const override { return 0; }
    TextEditInterface* textTarget() const override { return nullptr; }
    TimerWindowLayout layout() const override { return {}; }

    QStringList calls;
};

class TimerWindowMenusTest : public TimerWindowFixture {
protected:
    DraggableWindow window;
    EditTimersEvents* field = new EditTimersEvents(window.content());
    TimerManager timers;
    TimerEventLog log{*field, window};
    TimerWindowDocument document{window, nullptr, 1, timers, log};
    RecordingCommands commands;
};

} // namespace

// The handlers reach the commands, the log and the document: they are unbound as the menus go,
// while the window lives on, so that nothing chosen afterwards reaches parts already gone.
TEST_F(TimerWindowMenusTest, TheHandlersGoWithTheMenusBeforeTheWindow) {
    const std::shared_ptr<MenuBar> bar = AppMenu::Menu();
    window.show();
    QApplication::setActiveWindow(&window);
    auto menus = std::make_unique<TimerWindowMenus>(window, commands, log, document);
    menus->addHandlers();
    EXPECT_TRUE(bar->choose(*AppMenu::ControlsStart()));
    EXPECT_TRUE(bar->choose(*AppMenu::WindowMenuKioskMode()));
    EXPECT_EQ(commands.calls, QStringList({"startstop", "fullscreen"}));

    menus.reset();
    EXPECT_FALSE(bar->choose(*AppMenu::ControlsStart()));
    EXPECT_FALSE(bar->hasMenuHandler(&window, "ControlsStart"));
    EXPECT_EQ(commands.calls, QStringList({"startstop", "fullscreen"}));
}
