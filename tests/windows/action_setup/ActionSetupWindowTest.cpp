#include "ActionSetupFixture.h"
#include "gui/PagePanel.h"

// Every kind with settings opens its own page, each kind tested before its base class.
TEST_F(ActionSetupFixture, EachKindOpensItsPage) {
    struct Case {
        const char* kind;
        int page;
    };
    const Case cases[] = {
        {"PlaySound", 0},
        {"ActionLaunch", 1},
        {"ShowUrlHTTP", 2},
        {"ShowUrlFTP", 3},
        {"ShowUrlMAIL", 4},
        {"ActionSpeak", 5},
        {"ActionSpeakTime", 5},
        {"ActionASExec", 6},
        {"PlaySystemSound", 7},
        {"ActionPing", 8},
        {"iTunesActionPlay", 9},
        {"iTunesActionStop", 10},
        {"ActionLaunchDocument", 11},
        {"LogStatus", 12},
        {"iTunesActionVolume", 13},
        {"ActionShellExec", 14},
        {"FullScreenClock", 15},
        {"ActionAutomatorExec", 16},
        {"ActionQuitApp", 17},
        {"ActionQuitTimer", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        int page = -1;
        openSheet(newAction(c.kind), [&](ActionSetupWindow& sheet) {
            page = control<PagePanel>(sheet, "PanelAction")->Value();
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(page, c.page);
    }
}
