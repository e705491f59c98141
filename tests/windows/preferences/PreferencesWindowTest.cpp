/*
 * Tests the preferences window itself: opening from Edit > Preferences on the stored pane,
 * switching panes with the toolbar, the Check for Updates route to Updates, an out-of-range stored
 * index, slides and failed slides, the toolbar items' captions and icons, and the ways of closing.
 * kPanes links each toolbar item to its pane index, title and expected height, and the tests walk
 * it as a table. Slides are seen through the fixture's recording effects service; its slides list
 * is cleared before each action, so one entry means one slide. mailNotices sums the notices
 * received by the created timer windows, which is how closing is observed.
 */
#include "PreferencesFixture.h"

#include <QKeyEvent>

namespace {
struct Pane {
    const char* item;
    int index;
    const char* title;
    int height;
};
// Each pane's height is its pane's bottom in the window plus a margin of 20.
const Pane kPanes[] = {{"ToolItemGeneral", 0, "General", 401},
                       {"ToolItemUpdates", 1, "Updates", 264},
                       {"ToolItemProtection", 2, "Protection", 347}};
} // namespace

class PreferencesWindowTest : public PreferencesFixture {
protected:
    // The panes sit in PrefPanel, whose Value is the index of the pane shown.
    static PagePanel* panel(PreferencesWindow& window) { return control<PagePanel>(window, "PrefPanel"); }

    // Which items read pushed, in toolbar order.
    static std::vector<bool> pushed(PreferencesWindow& window) {
        std::vector<bool> states;
        // Ordered as kPanes, so entry i matches pane index i.
        for (const Pane& pane : kPanes)
            states.push_back(item(window, pane.item)->Pushed());
        return states;
    }

    int mailNotices() const {
        int notices = 0;
        // Null entries are skipped, and every other window's notices are added up.
        for (const auto& window : windows->created)
            if (window)
                notices += window->mailNotices;
        return notices;
    }
};

TEST_F(PreferencesWindowTest, EditPreferencesOpensOneWindowOnTheStoredPaneSlidToItsHeight) {
    // A new app for each pane, reset at the end of the loop, so each opening depends only on the
    // stored index.
    for (const Pane& pane : kPanes) {
        SCOPED_TRACE(pane.title);
        startApp();
        prefs().lastPrefPanelSelected(pane.index);
        EXPECT_TRUE(app->menuBar()->choose(*AppMenu::EditPreferences()));
        PreferencesWindow& window = *PreferencesWindow::instance();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(panel(window)->Value(), pane.index);
        EXPECT_EQ(window.Title(), pane.title);
        // Every pane has the same width; only the height follows the pane.
        EXPECT_EQ(window.Width(), 594);
        EXPECT_EQ(window.Height(), pane.height);
        // Exactly one item reads pushed, the one for the shown pane; for example, Updates gives
        // {false, true, false}.
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(pane.index)] = true;
        EXPECT_EQ(pushed(window), expected);
        // Choosing Preferences again brings the same window, unchanged.
        effects->slides.clear();
        EXPECT_TRUE(app->menuBar()->choose(*AppMenu::EditPreferences()));
        EXPECT_EQ(PreferencesWindow::instance(), &window);
        // No slide on the second choice shows that the open window was reused as it was.
        EXPECT_TRUE(effects->slides.empty());
        EXPECT_EQ(window.Height(), pane.height);
        closePreferences();
        app.reset();
    }
}

TEST_F(PreferencesWindowTest, EachToolbarItemShowsItsPaneTitlesStoresAndSlides) {
    PreferencesWindow& window = openPreferences();
    // Through the panes and back, each from another one.
    for (const int index : {1, 2, 0, 2, 1, 0}) {
        const Pane& pane = kPanes[index];
        SCOPED_TRACE(pane.title);
        effects->slides.clear();
        click(item(window, pane.item));
        EXPECT_EQ(panel(window)->Value(), pane.index);
        EXPECT_EQ(window.Title(), pane.title);
        EXPECT_EQ(prefs().lastPrefPanelSelected(), pane.index);
        EXPECT_EQ(window.Height(), pane.height);
        ASSERT_EQ(effects->slides.size(), 1u);
        EXPECT_TRUE(panel(window)->isVisible());
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(index)] = true;
        EXPECT_EQ(pushed(window), expected);
    }
}

TEST_F(PreferencesWindowTest, ClickingTheItemOnShowChangesNothing) {
    startApp();
    prefs().lastPrefPanelSelected(2);
    PreferencesWindow& window = openPreferences();
    // Setting 0 after opening means that a stored 2 afterwards would show the click had written
    // again.
    prefs().lastPrefPanelSelected(0); // proves that nothing is stored again
    const QString title = window.Title();
    effects->slides.clear();
    click(item(window, "ToolItemProtection"));
    EXPECT_EQ(pushed(window), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(panel(window)->Value(), 2);
    EXPECT_EQ(window.Title(), title);
    EXPECT_EQ(window.Height(), 347);
    EXPECT_EQ(prefs().lastPrefPanelSelected(), 0);
    EXPECT_TRUE(effects->slides.empty());
}

// Starts on General, a fresh user's stored pane. The command must switch the same window to
// Updates and store 1, just as a toolbar click does.
TEST_F(PreferencesWindowTest, CheckForUpdatesShowsTheUpdatesPane) {
    PreferencesWindow& window = openPreferences();
    ASSERT_EQ(panel(window)->Value(), 0);
    EXPECT_TRUE(app->menuBar()->choose(*AppMenu::AppleUpdates()));
    EXPECT_EQ(PreferencesWindow::instance(), &window);
    EXPECT_EQ(panel(window)->Value(), 1);
    EXPECT_EQ(window.Title(), "Updates");
    EXPECT_EQ(prefs().lastPrefPanelSelected(), 1);
    EXPECT_EQ(window.Height(), 264);
    EXPECT_EQ(pushed(window), (std::vector<bool>{false, true, false}));
}

// The out-of-range index 7 falls back to pane 0, and the fallback is written back, so the next
// opening also starts on General.
TEST_F(PreferencesWindowTest, AStoredIndexOutsideThePanesShowsGeneral) {
    startApp();
    prefs().lastPrefPanelSelected(7);
    PreferencesWindow& window = openPreferences();
    EXPECT_EQ(panel(window)->Value(), 0);
    EXPECT_EQ(prefs().lastPrefPanelSelected(), 0);
    EXPECT_EQ(window.Title(), "General");
}

TEST_F(PreferencesWindowTest, AFailedSlideKeepsTheHeightButShowsThePane) {
    PreferencesWindow& window = openPreferences();
    // With the effects service reporting a failed slide, the pane still switches but the height
    // stays at General's 401.
    effects->slideStatus = -50;
    click(item(window, "ToolItemUpdates"));
    EXPECT_EQ(panel(window)->Value(), 1);
    EXPECT_TRUE(panel(window)->isVisible());
    EXPECT_EQ(window.Height(), 401);
}

TEST_F(PreferencesWindowTest, EveryItemHasItsCaptionAndA32PointIcon) {
    PreferencesWindow& window = openPreferences();
    for (const Pane& pane : kPanes) {
        SCOPED_TRACE(pane.title);
        ToolButton* button = item(window, pane.item);
        EXPECT_EQ(button->Caption(), pane.title);
        ASSERT_FALSE(button->iconImage().isNull());
        // deviceIndependentSize divides out the device pixel ratio, so a high-resolution image
        // still counts as 32 by 32.
        EXPECT_EQ(button->iconImage().deviceIndependentSize().toSize(), QSize(32, 32));
        // The toolbar lies above the panes, and no item is cut off.
        EXPECT_LE(button->mapTo(&window, QPoint(0, button->height())).y(),
                  panel(window)->mapTo(&window, QPoint(0, 0)).y());
        EXPECT_GE(button->width(), button->sizeHint().width());
    }
}

// Each way must hide the window, notify the timer window exactly once, stop the instance getter
// from returning it, and leave the object deleted once deferred deletions run.
TEST_F(PreferencesWindowTest, EveryWayOfClosingTellsTheTimerWindowsOnceAndTheNextUseBuildsAFreshWindow) {
    struct Way {
        const char* name;
        std::function<void(PreferencesWindow&, App&)> close;
    };
    const Way ways[] = {
        {"close box", [](PreferencesWindow& window, App&) { window.close(); }},
        {"Escape", [](PreferencesWindow& window, App&) { QTest::keyClick(&window, Qt::Key_Escape); }},
        {"File > Close",
         [](PreferencesWindow&, App& application) {
             EXPECT_TRUE(application.menuBar()->choose(*AppMenu::FileClose()));
         }},
    };
    startApp();
    ASSERT_EQ(windows->created.size(), 1u);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Reset for each way, so the count below covers only this closing.
        windows->created[0]->mailNotices = 0;
        QPointer<PreferencesWindow> window = &openPreferences();
        way.close(*window, *app);
        EXPECT_FALSE(window && window->isVisible());
        EXPECT_EQ(mailNotices(), 1);
        EXPECT_NE(PreferencesWindow::instance(), window.data());
        // The fixture's close finds no visible window, so the count must stay at one.
        closePreferences();
        EXPECT_EQ(mailNotices(), 1);
        // The window is destroyed through a deferred delete, which takes effect only once posted
        // DeferredDelete events are sent.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}

// Only Escape closes the window: a letter key and Return leave it open and send no notice.
TEST_F(PreferencesWindowTest, OtherKeysLeaveTheWindowOpen) {
    PreferencesWindow& window = openPreferences();
    QTest::keyClick(&window, Qt::Key_A);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(mailNotices(), 0);
}
