/*
 * Tests MenuBar and MenuItem: one tree of items whose actions are shared by the Qt menu bars of
 * several windows. Commands go to handlers registered for a window or for the whole application.
 * Helpers build a sample tree and drive a shown window's menus with real mouse and key events, and
 * the tests check captions, separators, enabling, how a chosen command is routed, item sets and
 * clones, shortcuts, exception reporting and quitting. The fixture gives each test a fresh bar,
 * and afterwards closes every window and removes the current exception handler so that nothing
 * carries over.
 */
#include "gui/MenuBar.h"
#include "gui/Window.h"

#include "platform/ApplicationQuitter.h"
#include "platform/RecordingApplicationQuitter.h"
#include "platform/RuntimeException.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds an item of the given kind with a name, AutoEnable, a caption and a shortcut in the
// framework's notation; AutoEnable is on unless turned off.
MenuItemPtr item(const QString& name, const QString& text, const QString& shortcut = {},
                 bool autoEnable = true, MenuItem::Kind kind = MenuItem::Kind::Ordinary) {
    auto made = std::make_shared<MenuItem>(kind);
    made->setName(name);
    made->setAutoEnable(autoEnable);
    made->setText(text);
    made->setKeyboardShortcut(shortcut);
    return made;
}

// A member of an item set: its siblings share the name and each has its own index, which
// Lookup(name, index) finds and set handlers receive.
MenuItemPtr member(const QString& name, std::int32_t index, const QString& text,
                   const QString& shortcut = {}) {
    MenuItemPtr made = item(name, text, shortcut);
    made->setIndex(index);
    return made;
}

// A small bar with every kind of item: File, Edit (with a submenu holding an item set), Controls
// (AutoEnable on) and Help.
std::shared_ptr<MenuBar> sampleBar() {
    auto bar = std::make_shared<MenuBar>();
    MenuItemPtr file = item("FileMenu", "File", {}, false);
    bar->Append(file);
    file->Append(item("FileNew", "New", "Cmd+N"));
    file->Append(item("FileSave", "Save", "Cmd+S"));
    file->Append(item("FileClose", "Close", "Cmd+W"));
    file->Append(item("FileQuit", "Quit", "Cmd+Q", true, MenuItem::Kind::Quit));
    MenuItemPtr edit = item("EditMenu", "Edit", {}, false);
    bar->Append(edit);
    edit->Append(item("EditCopy", "Copy", "Cmd+C", false));
    // A "-" caption is shown as a separator.
    edit->Append(item("EditSep", "-", {}, false));
    MenuItemPtr style = item("FormatStyle", "Style");
    edit->Append(style);
    style->Append(member("MENUStyle", 0, "Plain", "Cmd+T"));
    style->Append(member("MENUStyle", 1, "Bold", "Cmd+B"));
    style->Append(member("MENUStyle", 2, "Underline", "Cmd+U"));
    edit->Append(item("EditPreferences", "Preferences", "Cmd+,", true, MenuItem::Kind::Preferences));
    MenuItemPtr controls = item("ControlsMenu", "Controls");
    bar->Append(controls);
    controls->Append(item("ControlsStart", "Start", "Cmd+R"));
    MenuItemPtr help = item("HelpMenu", "Help", {}, false);
    bar->Append(help);
    help->Append(item("HelpOnline", "Online", "Cmd+?"));
    // The two ApplicationMenu items are shown after a separator placed before them in Help.
    help->Append(item("HelpAbout", "About", {}, true, MenuItem::Kind::ApplicationMenu));
    help->Append(item("HelpUpdates", "Updates", {}, true, MenuItem::Kind::ApplicationMenu));
    return bar;
}

// A shown window with the bar's menus, made the active window.
class ShownWindow {
public:
    explicit ShownWindow(MenuBar& bar) {
        // Each window gets its own QMenuBar built from the shared tree, and the pointer is kept so
        // that titles can be clicked.
        menuBar = bar.createMenuBar(&widget);
        widget.resize(400, 300);
        widget.show();
        activate();
    }
    void activate() { QApplication::setActiveWindow(&widget); }

    // The menu of a title, opened by a click on the title as the user does (after any open menu closed).
    QMenu* open(const QString& title) {
        // Open popups are closed first, so that the click opens the title instead of only closing
        // a menu; the loop also covers a submenu open over its menu.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QAction* titleAction = find(menuBar->actions(), title);
        if (!titleAction)
            return nullptr;
        // A real click shows the menu, and the tests rely on that opening to refresh the items'
        // enabled states.
        QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(titleAction).center());
        return titleAction->menu();
    }

    // Returns the first action whose shown text matches, or null if none does.
    static QAction* find(const QList<QAction*>& actions, const QString& text) {
        for (QAction* action : actions)
            if (action->text() == text)
                return action;
        return nullptr;
    }

    // Chooses the entry of an open menu with a click.
    static void click(QMenu* menu, const QString& text) {
        QAction* action = find(menu->actions(), text);
        ASSERT_TRUE(action) << text.toStdString();
        // The click is made at the action's own centre inside the open menu.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    // What a menu shows: captions, "-" for separators.
    static QStringList shown(const QMenu* menu) {
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    QMainWindow widget;
    QMenuBar* menuBar = nullptr;
};

class RecordingExceptionHandler final : public UnhandledExceptionHandler {
public:
    void handleException(std::int32_t code, const QString& message) override {
        // Reports are kept in the order they arrive, so tests can check which failure came first.
        reported.push_back({code, message});
    }
    std::vector<std::pair<std::int32_t, QString>> reported;
};

} // namespace

class MenuBarTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Closing every window keeps windows from one test from being served in the next.
        QApplication::closeAllWindows();
        UnhandledExceptionHandler::setCurrent(nullptr);
    }
    std::shared_ptr<MenuBar> bar = sampleBar();
};

TEST(MenuItemShortcutTest, FrameworkNotationMapsCommandToCtrlAndOptionToAlt) {
    // Cmd becomes Ctrl, Option becomes Alt and Shift stays; punctuation maps to its own key, and
    // an empty notation gives an empty sequence.
    const std::pair<const char*, QKeySequence> cases[] = {
        {"Cmd+N", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Cmd+Shift+S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"Cmd+Option+C", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)},
        {"Cmd+Shift+R", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {"Cmd+,", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"Cmd+?", QKeySequence(Qt::CTRL | Qt::Key_Question)},
        {"", QKeySequence()},
    };
    for (const auto& [notation, expected] : cases)
        EXPECT_EQ(MenuItem::keySequence(notation), expected) << notation;
}

TEST_F(MenuBarTest, LookupFindsItemsAndSetMembersAnywhereBelow) {
    // Lookup searches the whole tree, so the set member inside Edit's submenu is found from the
    // bar.
    ASSERT_TRUE(bar->Lookup("MENUStyle", 2));
    EXPECT_EQ(bar->Lookup("MENUStyle", 2)->Text(), "Underline");
    // Index 3 is past the three members of the set.
    EXPECT_EQ(bar->Lookup("MENUStyle", 3), nullptr);
    // A name alone finds the member with index 0.
    EXPECT_EQ(bar->Lookup("MENUStyle")->Index(), 0);
    EXPECT_EQ(bar->Lookup("FileSave")->Text(), "Save");
    EXPECT_EQ(bar->Lookup("Nothing"), nullptr);
    // Child looks at direct members only.
    EXPECT_TRUE(bar->Child("EditMenu"));
    EXPECT_EQ(bar->Child("FileSave"), nullptr);
    EXPECT_EQ(bar->Child("EditMenu")->Child("FormatStyle")->Count(), 3);
}

TEST_F(MenuBarTest, EveryWindowShowsTheSameMenusAndSeesOneCaptionChange) {
    ShownWindow first(*bar);
    ShownWindow second(*bar);
    for (ShownWindow* window : {&first, &second}) {
        QStringList titles;
        for (QAction* title : window->menuBar->actions())
            titles << title->text();
        EXPECT_EQ(titles, QStringList({"File", "Edit", "Controls", "Help"}));
    }
    // One action per item, shown in both windows.
    QMenu* firstFile = ShownWindow::find(first.menuBar->actions(), "File")->menu();
    QMenu* secondFile = ShownWindow::find(second.menuBar->actions(), "File")->menu();
    // Both windows hold the same action object, so one setText changes every window at once.
    EXPECT_EQ(firstFile->actions().first(), secondFile->actions().first());

    bar->Lookup("FileNew")->setText("New Timer & More");
    bar->Lookup("FileMenu")->setText("Datei");
    for (ShownWindow* window : {&first, &second}) {
        QAction* title = window->menuBar->actions().first();
        EXPECT_EQ(title->text(), "Datei");
        // The action shows a doubled ampersand, so Qt does not take it as a mnemonic, while Text()
        // keeps the caption as set.
        EXPECT_EQ(title->menu()->actions().first()->text(), "New Timer && More"); // a plain ampersand
    }
    EXPECT_EQ(bar->Lookup("FileNew")->Text(), "New Timer & More");

    // An item appended later appears in the windows that are already open.
    bar->Lookup("FileMenu")->Append(item("FileLater", "Later"));
    // The menu pointer was taken before the append and still shows the new item.
    EXPECT_EQ(ShownWindow::shown(firstFile).last(), "Later");
    EXPECT_EQ(ShownWindow::shown(secondFile).last(), "Later");
}

TEST_F(MenuBarTest, ApplicationMenuItemsPreferencesAndQuitAreSetOffWhereTheyWereAppended) {
    ShownWindow window(*bar);
    // The separator is put before the Quit item, and in Edit before Preferences.
    EXPECT_EQ(ShownWindow::shown(window.open("File")), QStringList({"New", "Save", "Close", "-", "Quit"}));
    EXPECT_EQ(ShownWindow::shown(window.open("Edit")),
              QStringList({"Copy", "-", "Style", "-", "Preferences"}));
    EXPECT_EQ(ShownWindow::shown(window.open("Help")), QStringList({"Online", "-", "About", "Updates"}));
}

TEST_F(MenuBarTest, AutoEnableFollowsTheHandlersOfTheActiveWindowAndTheApplication) {
    ShownWindow first(*bar);
    ShownWindow second(*bar);
    // This handler belongs to the first window and the next one to the application.
    bar->addMenuHandler(&first.widget, "FileSave", [] { return true; });
    bar->addMenuHandler("FileNew", [] { return true; });

    first.activate();
    first.open("File");
    EXPECT_TRUE(bar->Lookup("FileNew")->Enabled());  // the application's
    EXPECT_TRUE(bar->Lookup("FileSave")->Enabled()); // the active window's
    // Nobody handles FileClose, so AutoEnable turns it off.
    EXPECT_FALSE(bar->Lookup("FileClose")->Enabled());
    // AutoEnable off: only an enabling step enables it.
    EXPECT_FALSE(bar->Lookup("EditCopy")->Enabled());
    // A submenu whose members nobody handles cannot open.
    EXPECT_FALSE(bar->Lookup("FormatStyle")->Enabled());
    // Titles with AutoEnable off keep their state; with it on they stay open, whatever their items.
    bar->Lookup("EditMenu")->setEnabled(false);
    bar->Lookup("ControlsMenu")->setEnabled(false);
    first.open("File");
    // EditMenu has AutoEnable off, so it keeps the state set by hand.
    EXPECT_FALSE(bar->Lookup("EditMenu")->Enabled());
    EXPECT_FALSE(bar->Lookup("ControlsStart")->Enabled());
    // ControlsMenu has AutoEnable on and is turned on again, even though its only item is
    // disabled.
    EXPECT_TRUE(bar->Lookup("ControlsMenu")->Enabled());
    // Turned back on so that Edit can open further down.
    bar->Lookup("EditMenu")->setEnabled(true);

    second.activate();
    second.open("File");
    EXPECT_TRUE(bar->Lookup("FileNew")->Enabled());
    // With the second window active the first window's FileSave handler no longer counts, while
    // the application's FileNew handler still does.
    EXPECT_FALSE(bar->Lookup("FileSave")->Enabled());
    // Both windows show the shared state.
    QAction* save = bar->Lookup("FileSave")->action();
    // The shared action shows the same disabled state in every window.
    EXPECT_FALSE(save->isEnabled());

    // A handler for the set name takes the member's index and enables both the members and their
    // submenu.
    bar->addMenuHandler(&second.widget, "MENUStyle", [](std::int32_t) { return true; });
    second.open("Edit");
    EXPECT_TRUE(bar->Lookup("FormatStyle")->Enabled());
    EXPECT_TRUE(bar->Lookup("MENUStyle", 1)->Enabled());
}

TEST_F(MenuBarTest, EnablingStepsRunAfterAutoEnableApplicationFirstThenTheWindow) {
    ShownWindow window(*bar);
    bar->addMenuHandler("FileClose", [] { return true; });
    bar->addMenuHandler(&window.widget, "FileSave", [] { return true; });
    std::vector<QString> order;
    bar->setEnableMenuItems([&] {
        order.push_back("application");
        // The step turns off FileClose even though the application handles it.
        bar->Lookup("FileClose")->setEnabled(false);
        bar->Lookup("EditCopy")->setEnabled(false);
    });
    bar->setEnableMenuItems(&window.widget, [&] {
        order.push_back("window");
        bar->Lookup("EditCopy")->setEnabled(true);
    });
    window.open("Edit");
    // Both steps run when a menu opens, the application's before the window's.
    EXPECT_EQ(order, std::vector<QString>({"application", "window"}));
    // The steps decide over AutoEnable, and the window's over the application's.
    EXPECT_FALSE(bar->Lookup("FileClose")->Enabled());
    // The window's step turns EditCopy back on after the application's step turned it off.
    EXPECT_TRUE(bar->Lookup("EditCopy")->Enabled());
    EXPECT_TRUE(bar->Lookup("FileSave")->Enabled());
}

TEST_F(MenuBarTest, ChoosingFromAMenuTriesTheWindowFirstThenTheApplication) {
    ShownWindow window(*bar);
    std::vector<QString> calls;
    bool windowHandles = false;
    bar->addMenuHandler("FileSave", [&] {
        calls.push_back("application");
        return true;
    });
    bar->addMenuHandler(&window.widget, "FileSave", [&] {
        calls.push_back("window");
        return windowHandles;
    });
    ShownWindow::click(window.open("File"), "Save");
    // The window's handler returned false, so the command went on to the application.
    EXPECT_EQ(calls, std::vector<QString>({"window", "application"}));

    calls.clear();
    windowHandles = true;
    ShownWindow::click(window.open("File"), "Save");
    // Once the window's handler returns true, the application's handler is not called.
    EXPECT_EQ(calls, std::vector<QString>({"window"}));
}

TEST_F(MenuBarTest, ASetHandlerReceivesTheChosenMembersIndex) {
    ShownWindow window(*bar);
    std::vector<std::int32_t> chosen;
    bar->addMenuHandler(&window.widget, "MENUStyle", [&](std::int32_t index) {
        chosen.push_back(index);
        return true;
    });
    QMenu* edit = window.open("Edit");
    // Down to Style, Right opens its submenu, a click chooses.
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Right);
    QMenu* style = ShownWindow::find(edit->actions(), "Style")->menu();
    ASSERT_TRUE(style->isVisible());
    ShownWindow::click(style, "Underline");
    // Underline is member index 2 of the set.
    EXPECT_EQ(chosen, std::vector<std::int32_t>({2}));
}

TEST_F(MenuBarTest, AnInstalledCloneJoinsItsSetWithTheNextIndexAndAppearsWhenAppended) {
    ShownWindow window(*bar);
    auto clone = item("MENUStyle", "Italic");
    // The set already holds indexes 0 to 2, so the clone gets 3; it belongs to no menu yet, so
    // Lookup does not find it.
    bar->InstallClone(clone);
    EXPECT_EQ(clone->Index(), 3);
    EXPECT_EQ(clone->parent(), nullptr);
    EXPECT_EQ(bar->Lookup("MENUStyle", 3), nullptr);
    auto another = item("MENUStyle", "Strike");
    bar->InstallClone(another);
    // The next clone gets 4, so clones that are installed but not yet appended are counted too.
    EXPECT_EQ(another->Index(), 4);

    std::vector<std::int32_t> chosen;
    bar->addMenuHandler("MENUStyle", [&](std::int32_t index) {
        chosen.push_back(index);
        return true;
    });
    bar->Lookup("FormatStyle")->Append(clone);
    // Once appended, the clone can be found like the other members.
    EXPECT_EQ(bar->Lookup("MENUStyle", 3), clone);
    QMenu* edit = window.open("Edit");
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Right);
    QMenu* style = ShownWindow::find(edit->actions(), "Style")->menu();
    EXPECT_EQ(ShownWindow::shown(style), QStringList({"Plain", "Bold", "Underline", "Italic"}));
    ShownWindow::click(style, "Italic");
    // The application's set handler receives the clone's index.
    EXPECT_EQ(chosen, std::vector<std::int32_t>({3}));
}

TEST_F(MenuBarTest, ShortcutsActOnlyWhenTheEnablingStepLeavesTheItemEnabled) {
    ShownWindow window(*bar);
    int saves = 0;
    int copies = 0;
    bool saveAllowed = true;
    bar->addMenuHandler(&window.widget, "FileSave", [&] { return ++saves > 0; });
    bar->addMenuHandler(&window.widget, "EditCopy", [&] { return ++copies > 0; });
    bar->setEnableMenuItems(&window.widget, [&] {
        bar->Lookup("FileSave")->setEnabled(saveAllowed);
        bar->Lookup("EditCopy")->setEnabled(true);
    });
    // EditCopy has AutoEnable off and was never enabled before the key: the step runs first.
    EXPECT_TRUE(bar->Lookup("EditCopy")->Enabled());
    // Turned off by hand, so the Ctrl+C below only reaches its handler because the step runs
    // before the shortcut and turns EditCopy back on.
    bar->Lookup("EditCopy")->setEnabled(false);
    QTest::keyClick(&window.widget, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 1);

    QTest::keyClick(&window.widget, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    saveAllowed = false;
    QTest::keyClick(&window.widget, Qt::Key_S, Qt::ControlModifier);
    // The step turns FileSave off, so the shortcut calls nothing.
    EXPECT_EQ(saves, 1);
    saveAllowed = true;
    QTest::keyClick(&window.widget, Qt::Key_S, Qt::ControlModifier);
    // With the item allowed again, the same key reaches the handler once more.
    EXPECT_EQ(saves, 2);
}

TEST_F(MenuBarTest, ShortcutsOfSetsPunctuationAndShiftReachTheirHandlers) {
    ShownWindow window(*bar);
    std::vector<QString> calls;
    bar->addMenuHandler("MENUStyle", [&](std::int32_t index) {
        calls.push_back(QStringLiteral("style %1").arg(index));
        return true;
    });
    bar->addMenuHandler("EditPreferences", [&] {
        calls.push_back("preferences");
        return true;
    });
    bar->addMenuHandler("HelpOnline", [&] {
        calls.push_back("online");
        return true;
    });
    // Ctrl+B is the shortcut of the Bold member, index 1 of the set.
    QTest::keyClick(&window.widget, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(&window.widget, Qt::Key_Comma, Qt::ControlModifier);
    QTest::keyClick(&window.widget, Qt::Key_Question, Qt::ControlModifier);
    // A key without its item's modifier does nothing.
    QTest::keyClick(&window.widget, Qt::Key_B);
    EXPECT_EQ(calls, std::vector<QString>({"style 1", "preferences", "online"}));
}

TEST_F(MenuBarTest, HandlersOfADestroyedWindowAreGone) {
    std::vector<QString> calls;
    bar->addMenuHandler("FileSave", [&] {
        calls.push_back("application");
        return true;
    });
    {
        auto window = std::make_unique<ShownWindow>(*bar);
        bar->addMenuHandler(&window->widget, "FileSave", [&] {
            calls.push_back("window");
            return true;
        });
        // The handler is registered while the window exists; when the block ends the window is
        // destroyed.
        EXPECT_TRUE(bar->hasMenuHandler(&window->widget, "FileSave"));
    }
    ShownWindow other(*bar);
    QTest::keyClick(&other.widget, Qt::Key_S, Qt::ControlModifier);
    // Only the application's handler is called, so the destroyed window's handler is gone.
    EXPECT_EQ(calls, std::vector<QString>({"application"}));
}

// A window whose parts go before it unbinds its handlers first: while it still exists, its commands
// and its enabling step no longer run, and the application's handler takes the command.
TEST_F(MenuBarTest, HandlersRemovedWhileTheWindowLivesRunNoMore) {
    std::vector<QString> calls;
    bar->addMenuHandler("FileSave", [&] {
        calls.push_back("application");
        return true;
    });
    ShownWindow window(*bar);
    bar->addMenuHandler(&window.widget, "FileSave", [&] {
        calls.push_back("window");
        return true;
    });
    // This step would record "enabling" if it still ran.
    bar->setEnableMenuItems(&window.widget, [&] { calls.push_back("enabling"); });

    bar->removeMenuHandlers(&window.widget);
    QTest::keyClick(&window.widget, Qt::Key_S, Qt::ControlModifier);
    // Neither the window's handler nor its enabling step ran after removal, though the window is
    // still shown.
    EXPECT_EQ(calls, std::vector<QString>({"application"}));
}

TEST_F(MenuBarTest, AnExceptionInAHandlerIsReportedAndTheApplicationGoesOn) {
    auto handler = std::make_shared<RecordingExceptionHandler>();
    UnhandledExceptionHandler::setCurrent(handler);
    ShownWindow window(*bar);
    int saves = 0;
    // The lambda's explicit bool return type lets it be registered as an ordinary handler even
    // though it only throws.
    bar->addMenuHandler(&window.widget, "FileNew",
                        []() -> bool { throw RuntimeException(QStringLiteral("No room for a timer"), 7); });
    bar->addMenuHandler(&window.widget, "FileSave", [&] { return ++saves > 0; });
    bar->setEnableMenuItems([]() { throw RuntimeException(QStringLiteral("Step failed"), 8); });

    QTest::keyClick(&window.widget, Qt::Key_N, Qt::ControlModifier);
    ShownWindow::click(window.open("File"), "Save");
    EXPECT_EQ(saves, 1);
    // The step throws before the Ctrl+N handler and again when File opens, so there are at least
    // three reports.
    ASSERT_GE(handler->reported.size(), 3u);
    // The code and the message of each RuntimeException reach the handler, and the Save below
    // still runs.
    EXPECT_EQ(handler->reported[0], std::make_pair(8, QString("Step failed")));
    EXPECT_EQ(handler->reported[1], std::make_pair(7, QString("No room for a timer")));
}

TEST_F(MenuBarTest, TheQuitItemQuitsUnlessAHandlerTakesIt) {
    auto quitter = std::make_shared<RecordingApplicationQuitter>();
    ApplicationQuitter::setCurrent(quitter);
    ShownWindow window(*bar);
    QTest::keyClick(&window.widget, Qt::Key_Q, Qt::ControlModifier);
    // Quit has no handler, so the current quitter gets exit code 0.
    EXPECT_EQ(quitter->exitCodes, std::vector<int>({0}));

    bar->addMenuHandler(&window.widget, "FileQuit", [] { return true; });
    ShownWindow::click(window.open("File"), "Quit");
    // A handler that returns true takes the Quit, and no second exit code is recorded.
    EXPECT_EQ(quitter->exitCodes, std::vector<int>({0}));
    // A fresh recorder is installed, so the one inspected here is no longer current.
    ApplicationQuitter::setCurrent(std::make_shared<RecordingApplicationQuitter>());
}

// With no active window (no window manager gave one the focus) the menus serve the frontmost
// window of the application's window list: its commands stay enabled and reach it.
TEST_F(MenuBarTest, WithoutAnActiveWindowTheFrontmostWindowOfTheListIsServed) {
    ::Window back;
    ::Window front;
    // The menu bar is built for the front window and set as that window's menu bar.
    QMenuBar* menus = bar->createMenuBar(&front);
    front.setWindowMenuBar(menus);
    back.show();
    front.show();
    front.Show(); // to the front of the list
    // No window is active, so the menus have to choose a window from the list.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    int saves = 0;
    // The back window's handler would not take the command, and only the front one counts calls.
    bar->addMenuHandler(&back, "FileSave", [&] { return false; });
    bar->addMenuHandler(&front, "FileSave", [&] {
        ++saves;
        return true;
    });

    EXPECT_EQ(MenuBar::frontWindow(), &front);
    // The states are refreshed directly; FileSave is enabled because the front window handles it.
    bar->updateEnabledStates();
    EXPECT_TRUE(bar->Lookup(QStringLiteral("FileSave"))->Enabled());
    // choose runs the item as a menu choice would, and it reaches the front window's handler.
    bar->choose(*bar->Lookup(QStringLiteral("FileSave")));
    EXPECT_EQ(saves, 1);
}
