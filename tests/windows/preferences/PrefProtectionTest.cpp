/*
 * Tests the Protection pane of the preferences window: how it first opens, how the lock button
 * uses the current authorization service, and that option boxes on an unlocked pane write to the
 * application preferences straight away. openProtection stores pane index 2 before opening, so the
 * fixture's openPreferences lands on Protection. ObservedAuthorization replaces the authorization
 * service, which lets a test fix the answer and record the status text at the moment authorization
 * is requested. Every control is found by object name inside the PrefProtection1 pane.
 */
#include "PreferencesFixture.h"
#include "controls/CanvasToolbarItem.h"
#include "gui/CheckBox.h"
#include "gui/Separator.h"
#include "platform/StaticText.h"

namespace {
// The four visible option boxes. CheckForceQuit is left out because it is never shown, so loops
// over this list can also assert visibility; expectOptionsEnabled checks it separately.
const char* const kOptions[] = {"CheckRequiresStartupPassword", "CheckQuitonIdle", "CheckLogPwdFailed",
                                "CheckRequiresBlankScreenPassword"};

// An administrator whose question shows what the pane's status text read while it was asked.
class ObservedAuthorization final : public AuthorizationService {
public:
    // Runs observe, when it is set, before returning the fixed answer, so seen captures the status
    // text as it read during the request. The question text is ignored.
    std::int32_t authorize(const QString&) override {
        if (observe)
            seen << observe();
        return answer;
    }
    // Stays empty until the window exists, because the lambda has to capture the window; until
    // then authorize records nothing.
    std::function<QString()> observe;
    QStringList seen;
    // Defaults to granting, so a test that only sets observe sees the lock toggle.
    std::int32_t answer = kGranted;
};
} // namespace

class PrefProtectionTest : public PreferencesFixture {
protected:
    // Starts the app only when none is running, so a test can set preferences first. Storing 2
    // matters because openPreferences opens on the last selected pane.
    PreferencesWindow& openProtection() {
        if (!app)
            startApp();
        prefs().lastPrefPanelSelected(2);
        return openPreferences();
    }
    static QString status(PreferencesWindow& window) {
        return control<StaticText>(pane(window, "PrefProtection1"), "StaticText2")->text();
    }
    static void clickLock(PreferencesWindow& window) {
        click(control<CanvasToolbarItem>(pane(window, "PrefProtection1"), "BtnLock"));
    }

    // Whether every option control (the boxes, the hidden one too, and the line) is enabled.
    static void expectOptionsEnabled(PreferencesWindow& window, bool enabled) {
        for (const char* name : kOptions)
            EXPECT_EQ(control<CheckBox>(pane(window, "PrefProtection1"), name)->isEnabled(), enabled) << name;
        EXPECT_EQ(control<CheckBox>(pane(window, "PrefProtection1"), "CheckForceQuit")->isEnabled(), enabled);
        EXPECT_EQ(control<Separator>(pane(window, "PrefProtection1"), "Separator1")->isEnabled(), enabled);
        // The lock must stay enabled in both states; otherwise a locked pane could never be
        // unlocked.
        EXPECT_TRUE(control<CanvasToolbarItem>(pane(window, "PrefProtection1"), "BtnLock")->isEnabled());
    }
};

TEST_F(PrefProtectionTest, FreshPreferencesOpenLockedWithEveryOptionOffAndDisabled) {
    PreferencesWindow& window = openProtection();
    EXPECT_EQ(status(window), "Click the lock to make changes");
    EXPECT_EQ(control<StaticText>(pane(window, "PrefProtection1"), "StaticText1")->text(),
              "Use Protected Mode");
    expectOptionsEnabled(window, false);
    for (const char* name : kOptions) {
        EXPECT_FALSE(control<CheckBox>(pane(window, "PrefProtection1"), name)->Value()) << name;
        EXPECT_TRUE(control<CheckBox>(pane(window, "PrefProtection1"), name)->isVisible()) << name;
    }
    EXPECT_EQ(
        control<CheckBox>(pane(window, "PrefProtection1"), "CheckRequiresBlankScreenPassword")->Caption(),
        "Require password to dismiss the blank screen");
    // The force-quit box is never shown, but is captioned like the others.
    EXPECT_FALSE(control<CheckBox>(pane(window, "PrefProtection1"), "CheckForceQuit")->isVisible());
    EXPECT_EQ(control<CheckBox>(pane(window, "PrefProtection1"), "CheckForceQuit")->Caption(),
              "Disable Force Quit");
    // A click on a disabled option changes nothing.
    click(control<CheckBox>(pane(window, "PrefProtection1"), "CheckQuitonIdle"));
    EXPECT_FALSE(prefs().quitOnIdle());
}

// adminMode true means locked. Only kGranted flips it. kDenied keeps it and logs one password
// failure, because logPasswordInsertFailed is turned on. kCancelled neither changes nor logs.
// kCannotAsk keeps it and shows one message.
TEST_F(PrefProtectionTest, TheLockTogglesOnlyWhenTheAdministratorGrantsIt) {
    struct Case {
        const char* name;
        bool lockedBefore;
        std::int32_t answer;
        bool lockedAfter;
        int failuresLogged;
        // Defaults to zero, so only the two cannot-ask cases have to spell out their single
        // message.
        std::size_t messages = 0;
    };
    const Case cases[] = {
        {"granted unlocks", true, AuthorizationService::kGranted, false, 0},
        {"granted locks", false, AuthorizationService::kGranted, true, 0},
        {"refused stays locked", true, AuthorizationService::kDenied, true, 1},
        {"refused stays unlocked", false, AuthorizationService::kDenied, false, 1},
        {"cancelled stays locked", true, AuthorizationService::kCancelled, true, 0},
        {"nobody can ask: stays locked, and says so", true, AuthorizationService::kCannotAsk, true, 0, 1},
        {"nobody can ask: stays unlocked, and says so", false, AuthorizationService::kCannotAsk, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh app for each case, reset at the end of the loop, so stored lock state and
        // failure counts do not carry over between cases.
        startApp();
        prefs().adminMode(c.lockedBefore);
        prefs().logPasswordInsertFailed(true);
        auto observed = std::make_shared<ObservedAuthorization>();
        observed->answer = c.answer;
        // Installed before the window opens, so the lock click reaches this instance.
        AuthorizationService::setCurrent(observed);
        PreferencesWindow& window = openProtection();
        // Set only once the window exists. The captured reference stays valid for this iteration
        // because the window lives until closePreferences.
        observed->observe = [&window] { return status(window); };
        const QString before = status(window);
        clickLock(window);
        // A single entry shows that authorize ran once per click and that the pane showed the
        // authenticating text while it waited, whatever the answer.
        EXPECT_EQ(observed->seen, QStringList{"Authenticating..."});
        EXPECT_EQ(prefs().adminMode(), c.lockedAfter);
        EXPECT_EQ(status(window), c.lockedAfter ? "Click the lock to make changes"
                                                : "Click the lock to prevent further changes");
        // When nothing toggled, the hint returns to its earlier text; for example, a denied click
        // on a locked pane reads "Click the lock to make changes" again.
        if (c.lockedAfter == c.lockedBefore) {
            EXPECT_EQ(status(window), before);
        }
        expectOptionsEnabled(window, !c.lockedAfter);
        EXPECT_EQ(windows->created.back()->passwordFailures, c.failuresLogged);
        EXPECT_EQ(dialogs().messages.size(), c.messages);
        dialogs().messages.clear();
        closePreferences();
        // Puts the fixture's own service back before teardown, so this case's answer does not
        // reach the next case.
        AuthorizationService::setCurrent(authorization);
        app.reset();
    }
}

// Storing adminMode false unlocks the pane, so each box is enabled and a click lands in its
// preference at once, with no separate save.
TEST_F(PrefProtectionTest, UnlockedOptionsAreWrittenAtOnceAndKeptAcrossWindows) {
    startApp();
    prefs().adminMode(false);
    PreferencesWindow& window = openProtection();
    struct Option {
        const char* name;
        // A pointer to the matching const getter, so one loop can click each box and read back its
        // own preference.
        bool (AppPreferences::*read)() const;
    };
    const Option options[] = {
        {"CheckRequiresStartupPassword", &AppPreferences::startupPasswordRequired},
        {"CheckQuitonIdle", &AppPreferences::quitOnIdle},
        {"CheckLogPwdFailed", &AppPreferences::logPasswordInsertFailed},
        {"CheckRequiresBlankScreenPassword", &AppPreferences::blankScreenPasswordRequired}};
    for (const Option& option : options) {
        SCOPED_TRACE(option.name);
        click(control<CheckBox>(pane(window, "PrefProtection1"), option.name));
        EXPECT_TRUE((prefs().*option.read)());
    }
    // Locked again, then a new window: the lock and the values as they were left.
    clickLock(window);
    window.close();
    PreferencesWindow& again = openProtection();
    // A different address shows that a new window was built, so the checked values come from the
    // stored preferences.
    EXPECT_NE(&again, &window);
    EXPECT_EQ(status(again), "Click the lock to make changes");
    for (const Option& option : options)
        EXPECT_TRUE(control<CheckBox>(pane(again, "PrefProtection1"), option.name)->Value()) << option.name;
    // The pane is locked again, so this click is ignored and quitOnIdle stays true instead of
    // turning off.
    click(control<CheckBox>(pane(again, "PrefProtection1"), "CheckQuitonIdle"));
    EXPECT_TRUE(prefs().quitOnIdle());
}
