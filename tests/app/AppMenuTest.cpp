/*
 * Tests the application's menus end to end with Qt and GoogleTest: captions replaced from bundle
 * string tables at start-up, the font submenu built from installed fonts, the enabling of Close,
 * commands reaching their services, and web commands when no browser opens the page. A caption
 * table drives the caption tests, and translatedTable turns it into strings files whose
 * translations read "table:key", so each caption shows which table supplied it. MenuWindow builds
 * a shown, active window carrying the menu bar and drives it with simulated clicks and keys. The
 * fixture restores every global a test may replace and releases the menu afterwards, so each test
 * starts from the same state.
 */
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/Menu.h"
#include "app/MenuCaptions.h"
#include "foundation/TemporaryBundle.h"
#include "gui/Canvas.h"
#include "gui/FixedInstalledFonts.h"
#include "platform/NetworkStatus.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UnhandledExceptionHandler.h"
#include "support/TestEnvironment.h"
#include "timers/ActionFactory.h"
#include "windows/secondary/AboutBox.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct CaptionRow {
    // Kept as a function so the item is looked up only when a test calls it, after App::open;
    // AppMenu::release runs after each test, so a pointer captured once in the static table would
    // not belong to later tests.
    std::function<MenuItemPtr()> item;
    const char* table;
    const char* key;
    // True when the built caption adds "..." after the translation, so AppleUpdates expects
    // "mainmenu:Check for Updates...". Keys such as "Open..." carry the dots in the key itself, so
    // their flag is false.
    bool ellipsis;
};

// Every caption the start-up replaces: item, table, key, whether "..." follows.
const std::vector<CaptionRow>& captionRows() {
    // Built once, on the first call, and shared by every test; row order matters to no test.
    static const std::vector<CaptionRow> rows = {
        {AppMenu::AppleAbout, "mainmenu", "About", false},
        {AppMenu::AppleUpdates, "mainmenu", "Check for Updates", true},
        {AppMenu::EditPreferences, "actions", "Preferences", true},
        {AppMenu::FileMenu, "mainmenu", "File", false},
        {AppMenu::FileNewTimer, "mainmenu", "New Timer", false},
        {AppMenu::FileOpen, "mainmenu", "Open...", false},
        {AppMenu::FileSave, "mainmenu", "Save", false},
        {AppMenu::FileSaveAs, "mainmenu", "Save As...", false},
        {AppMenu::FileExportLog, "mainmenu", "Export Events Log", true},
        {AppMenu::FileClose, "actions", "Close", false},
        {AppMenu::FilePrint, "mainmenu", "Print...", false},
        {AppMenu::FilePageSetup, "mainmenu", "Page Setup...", false},
        {AppMenu::EditMenu, "actions", "Edit", false},
        {AppMenu::EditUndo, "actions", "Undo", false},
        {AppMenu::EditCut, "actions", "Cut", false},
        {AppMenu::EditCopy, "actions", "Copy", false},
        {AppMenu::EditPaste, "actions", "Paste", false},
        {AppMenu::EditClear, "actions", "Clear", false},
        {AppMenu::EditSelectAll, "actions", "Select All", false},
        {AppMenu::FormatMenu, "mainmenu", "Format", false},
        {AppMenu::FormatStyle, "mainmenu", "Style", false},
        {[] { return AppMenu::MENUStyle(0); }, "mainmenu", "Plain Text", false},
        {[] { return AppMenu::MENUStyle(1); }, "mainmenu", "Bold", false},
        {[] { return AppMenu::MENUStyle(2); }, "mainmenu", "Underline", false},
        {[] { return AppMenu::MENUStyle(3); }, "mainmenu", "Italic", false},
        {AppMenu::FormatTextColor, "mainmenu", "Text Color...", false},
        {AppMenu::FormatTextSize, "mainmenu", "Text Size", false},
        {AppMenu::ControlsMenu, "mainmenu", "Controls", false},
        {AppMenu::ControlsStart, "actions", "Start", false},
        {AppMenu::ControlsReset, "actions", "Reset", false},
        {AppMenu::ControlsLog, "actions", "Log", false},
        {AppMenu::WindowMenu, "mainmenu", "Window", false},
        {AppMenu::WindowMenuMinimize, "actions", "Minimize", false},
        {AppMenu::WindowMenuIconize, "actions", "Iconize", false},
        {AppMenu::WindowMenuKioskMode, "actions", "Full Screen Mode", false},
        {AppMenu::HelpMenu, "mainmenu", "Help", false},
        {AppMenu::HelpMenuOnlineSupport, "mainmenu", "Online Support", false},
        {AppMenu::HelpMenuTimerSupport, "mainmenu", "Tarvex Timer Support", false},
        {AppMenu::AppleVisitTarvex, "tarvex", "Visit Tarvex Online", false},
    };
    return rows;
}

// A table of the bundle whose every key of table reads "<table>:<key>".
QByteArray translatedTable(const char* table) {
    // Each row of the named table adds one line of the form "key" = "table:key". For "tarvex" the
    // result is the header line plus a single line for "Visit Tarvex Online".
    QByteArray text = "/* test */\n";
    for (const CaptionRow& row : captionRows())
        if (QByteArray(row.table) == table)
            text += "\"" + QByteArray(row.key) + "\" = \"" + QByteArray(table) + ":" + QByteArray(row.key) +
                    "\";\n";
    return text;
}

// Captions that no table changes.
void expectFixedCaptions() {
    // Font has entries but no caption from any table, and the size list keeps its numeric
    // captions, entry 0 reading "9" and entry 8 reading "32".
    EXPECT_EQ(AppMenu::FormatFont()->Text(), "Font");
    EXPECT_EQ(AppMenu::Menu()->Lookup("FileQuit")->Text(), "Quit");
    EXPECT_EQ(AppMenu::Menu()->Lookup("MenuSizeArr", 0)->Text(), "9");
    EXPECT_EQ(AppMenu::Menu()->Lookup("MenuSizeArr", 8)->Text(), "32");
}

// A shown window with the application's menus, made the active window.
struct MenuWindow {
    MenuWindow() {
        // The window is shown and made active so that its shortcuts fire and the simulated clicks
        // reach its menu bar.
        menuBar = AppMenu::Menu()->createMenuBar(&widget);
        widget.resize(400, 300);
        widget.show();
        QApplication::setActiveWindow(&widget);
    }
    // The menu at a position of the bar, opened by a click on its title (after any open menu closed).
    QMenu* open(int position) {
        // Any open popup is closed first, so the click lands on the bar and not on a popup that
        // would take it.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QAction* title = menuBar->actions().at(position);
        QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(title).center());
        // The title action's submenu is returned, so the caller can click inside the menu that
        // just opened.
        return title->menu();
    }
    static void click(QMenu* menu, const QString& text) {
        // Texts must match exactly, "..." included. The first match is clicked; when none matches,
        // a non-fatal failure is recorded and the test goes on.
        for (QAction* action : menu->actions())
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
    QMainWindow widget;
    QMenuBar* menuBar = nullptr;
};

} // namespace

class AppMenuTest : public DialogFixture {
protected:
    // The start-up glue builds the file types before the application object exists.
    void SetUp() override {
        DialogFixture::SetUp();
        FileTypes::_Initialize();
    }
    void TearDown() override {
        // Windows are closed and every replaceable global is reset: no registered action kinds or
        // quit handler, no exception handler or font list, an offline network and a fresh
        // recording opener. Only after that is the menu released.
        QApplication::closeAllWindows();
        for (const QString& name : ActionFactory::kindNames())
            ActionFactory::unregisterKind(name);
        ActionFactory::setQuitSilentlyHandler(nullptr);
        UnhandledExceptionHandler::setCurrent(nullptr);
        InstalledFonts::setCurrent(nullptr);
        NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(false));
        UrlOpener::setCurrent(std::make_shared<RecordingUrlOpener>());
        AppMenu::release();
    }
};

TEST_F(AppMenuTest, CaptionsComeFromTheThreeTablesWithTheEllipsisRows) {
    // Three strings files under en.lproj supply every caption key, each translation naming its
    // table.
    TemporaryBundle bundle;
    for (const char* table : {"mainmenu", "actions", "tarvex"})
        bundle.write(QStringLiteral("en.lproj/%1.strings").arg(table), translatedTable(table));
    App app;
    // Built in English; the start-up replaces the captions.
    EXPECT_EQ(AppMenu::FileMenu()->Text(), "File");
    // Opening the application is what replaces the captions; before it they read as built.
    app.open();
    for (const CaptionRow& row : captionRows()) {
        // For example, the EditPreferences row expects "actions:Preferences...", and the FileOpen
        // row expects "mainmenu:Open...".
        const QString expected = QStringLiteral("%1:%2%3").arg(row.table, row.key, row.ellipsis ? "..." : "");
        EXPECT_EQ(row.item()->Text(), expected);
    }
    expectFixedCaptions();
    // The windows' menus show the new captions.
    MenuWindow window;
    // Position 0 of a window's bar is the File menu, and it shows the replaced caption and not the
    // built one.
    EXPECT_EQ(window.menuBar->actions().at(0)->text(), "mainmenu:File");
}

TEST_F(AppMenuTest, AMissingTableLeavesItsKeysAsCaptions) {
    TemporaryBundle bundle;
    // The actions table is not written, so those keys must fall back to themselves.
    bundle.write("en.lproj/mainmenu.strings", translatedTable("mainmenu"));
    bundle.write("en.lproj/tarvex.strings", translatedTable("tarvex"));
    App app;
    app.open();
    for (const CaptionRow& row : captionRows()) {
        // Rows of the missing table expect the bare key, and the others expect "table:key". Either
        // way the ellipsis flag still adds "...", so EditPreferences reads "Preferences...".
        const QString text = QByteArray(row.table) == "actions"
                                 ? QString::fromLatin1(row.key)
                                 : QStringLiteral("%1:%2").arg(row.table, row.key);
        EXPECT_EQ(row.item()->Text(), text + (row.ellipsis ? "..." : ""));
    }
    EXPECT_EQ(AppMenu::EditPreferences()->Text(), "Preferences...");
    EXPECT_EQ(AppMenu::EditUndo()->Text(), "Undo");
    expectFixedCaptions();
}

TEST_F(AppMenuTest, TheShippedTablesHoldEveryCaptionKey) {
    // With no temporary bundle, the tables that ship with the application are read.
    App app;
    app.open();
    for (const CaptionRow& row : captionRows())
        EXPECT_NE(app.getCFBundleLocalizedString(row.table, row.key, "(missing)"), "(missing)")
            << row.table << "/" << row.key;
    // In English the captions read as built, three of them followed by "...".
    EXPECT_EQ(AppMenu::AppleUpdates()->Text(), "Check for Updates...");
    EXPECT_EQ(AppMenu::EditPreferences()->Text(), "Preferences...");
    EXPECT_EQ(AppMenu::FileExportLog()->Text(), "Export Events Log...");
    EXPECT_EQ(AppMenu::FileOpen()->Text(), "Open...");
    EXPECT_EQ(AppMenu::AppleVisitTarvex()->Text(), "Visit Tarvex Online");
}

TEST_F(AppMenuTest, EachInstalledFontIsOneEntryWhoseIndexIsItsPosition) {
    // Three fixed fonts stand in place of the computer's list, so the submenu content is known.
    InstalledFonts::setCurrent(std::make_shared<FixedInstalledFonts>(QStringList{"A", "B", "C"}));
    App app;
    app.open();
    const MenuItemPtr font = AppMenu::FormatFont();
    EXPECT_EQ(captions(*font), QStringList({"A", "B", "C"}));
    for (std::int32_t i = 0; i < 3; ++i) {
        // Each entry's Index equals its position, and MenuFontItem(i) hands back that same entry.
        EXPECT_EQ(font->Item(i)->Index(), i);
        EXPECT_EQ(AppMenu::MenuFontItem(i), font->Item(i));
    }

    // A window that binds the set receives the chosen entry's index.
    MenuWindow window;
    std::vector<std::int32_t> chosen;
    // The handler records the index it receives and returns true to mark the command as handled.
    AppMenu::Menu()->addMenuHandler(&window.widget, "MenuFontItem", [&](std::int32_t index) {
        chosen.push_back(index);
        return true;
    });
    // Position 2 is the Format menu. Down highlights its first entry, Font, and Right opens that
    // entry's submenu.
    QMenu* format = window.open(2);
    QTest::keyClick(format, Qt::Key_Down);
    QTest::keyClick(format, Qt::Key_Right);
    QMenu* fonts = format->actions().at(0)->menu();
    ASSERT_TRUE(fonts->isVisible());
    MenuWindow::click(fonts, "B");
    // "B" is the second entry, so the handler receives index 1.
    EXPECT_EQ(chosen, std::vector<std::int32_t>({1}));
}

TEST_F(AppMenuTest, OneFontIsListedOnceAndNoFontLeavesTheEmptyTemplate) {
    {
        // Held in its own block so that this App is destroyed before the second one is built.
        InstalledFonts::setCurrent(std::make_shared<FixedInstalledFonts>(QStringList{"Only"}));
        App app;
        app.open();
        EXPECT_EQ(captions(*AppMenu::FormatFont()), QStringList({"Only"}));
        EXPECT_EQ(AppMenu::MenuFontItem(0)->Index(), 0);
    }
    InstalledFonts::setCurrent(std::make_shared<FixedInstalledFonts>(QStringList{}));
    App app;
    app.open();
    // With no fonts, the submenu keeps its one template entry with an empty caption and does not
    // become empty.
    EXPECT_EQ(captions(*AppMenu::FormatFont()), QStringList({""}));
}

TEST_F(AppMenuTest, CloseCanBeChosenExactlyWhileAWindowIsOpen) {
    App app;
    app.open();
    QApplication::closeAllWindows();
    // The enabled states are recomputed explicitly, since nothing here opens a menu.
    app.menuBar()->updateEnabledStates();
    EXPECT_FALSE(AppMenu::FileClose()->Enabled());

    auto window = std::make_unique<MenuWindow>();
    // Opening a menu refreshes the states, and Close is enabled now that a window is shown.
    window->open(0);
    EXPECT_TRUE(AppMenu::FileClose()->Enabled());
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();

    // Close closes the active window; afterwards nothing is left to close.
    QTest::keyClick(&window->widget, Qt::Key_W, Qt::ControlModifier);
    // Ctrl+W ran Close, which hid the active window.
    EXPECT_FALSE(window->widget.isVisible());
    app.menuBar()->updateEnabledStates();
    EXPECT_FALSE(AppMenu::FileClose()->Enabled());

    // Any kind of window counts, a dialog-like plain widget included.
    QWidget other;
    other.show();
    app.menuBar()->updateEnabledStates();
    // A plain QWidget with no menu bar is enough to enable Close again.
    EXPECT_TRUE(AppMenu::FileClose()->Enabled());
}

TEST_F(AppMenuTest, TheApplicationsCommandsReachTheirServices) {
    App app;
    app.open();
    // The stored pane is what the Preferences shortcut opens with.
    app.gAppPref->lastPrefPanelSelected(3);
    std::vector<QString> calls;
    app.showPreferencesWindow = [&](std::int32_t pane) {
        calls.push_back(QStringLiteral("preferences %1").arg(pane));
    };
    app.showAboutWindow = [&] { calls.push_back("about"); };
    auto opener = std::make_shared<RecordingUrlOpener>();
    UrlOpener::setCurrent(opener);
    NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(true));

    MenuWindow window;
    // The shortcuts are, in order, New Timer, Open, Preferences and Online Support; the last one
    // opens the first recorded page.
    QTest::keyClick(&window.widget, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&window.widget, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&window.widget, Qt::Key_Comma, Qt::ControlModifier);
    QTest::keyClick(&window.widget, Qt::Key_Question, Qt::ControlModifier);
    // Position 5 is the menu holding About, Check for Updates and the web commands.
    MenuWindow::click(window.open(5), "About");
    MenuWindow::click(window.open(5), "Check for Updates...");
    MenuWindow::click(window.open(5), "Tarvex Timer Support");
    MenuWindow::click(window.open(5), "Visit Tarvex Online");
    // Check for Updates opens the preferences on the Updates pane.
    EXPECT_EQ(calls, std::vector<QString>({"preferences 3", "about", "preferences 1"}));
    // New Timer added a document to the one of the start-up; Open asked for a document.
    EXPECT_EQ(app.listOfDocuments().size(), 2u);
    EXPECT_EQ(dialogs().openRequests.size(), 1u);
    std::vector<QString> urls;
    for (const QUrl& url : opener->urls)
        urls.push_back(url.toString());
    // The recorded URLs follow the order of the commands: the Ctrl+? page first, then Tarvex Timer
    // Support, then Visit Tarvex Online.
    EXPECT_EQ(urls,
              std::vector<QString>({"https://www.tarvex.org/timer/help/",
                                    "https://www.tarvex.org/timer/support/", "https://www.tarvex.org/"}));

    // Without a network the user is told so and no page opens.
    NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(false));
    QTest::keyClick(&window.widget, Qt::Key_Question, Qt::ControlModifier);
    // The count stays at 3 because, offline, no page is opened and only the message box appears.
    EXPECT_EQ(opener->urls.size(), 3u);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].message, "No network connection");
}

// On a computer without a web browser each command that shows one of the maker's pages tells the
// user so, naming the page, instead of doing nothing.
TEST_F(AppMenuTest, WithoutABrowserEachWebCommandSaysSoAndNamesTheAddress) {
    App app;
    app.open();
    auto opener = std::make_shared<RecordingUrlOpener>();
    // With answer false, the opener reports that it could not open the page.
    opener->answer = false;
    UrlOpener::setCurrent(opener);
    NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(true));
    MenuWindow window;
    const struct {
        const char* command;
        std::function<void()> choose;
        const char* address;
    } cases[] = {
        {"Online Support", [&] { MenuWindow::click(window.open(5), "Online Support"); },
         "https://www.tarvex.org/timer/help/"},
        {"Tarvex Timer Support", [&] { MenuWindow::click(window.open(5), "Tarvex Timer Support"); },
         "https://www.tarvex.org/timer/support/"},
        {"Visit Tarvex Online", [&] { MenuWindow::click(window.open(5), "Visit Tarvex Online"); },
         "https://www.tarvex.org/"},
        {"About's web button",
         [] {
             AboutBox* about = AboutBox::instance();
             about->Show();
             // The click at (400, 20) on the about box's canvas is where it takes its web button.
             QTest::mouseClick(about->findChild<Canvas*>("Canvas1"), Qt::LeftButton, {}, QPoint(400, 20));
             about->close();
         },
         "https://www.tarvex.org/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Both recorders are cleared for each case, so each case expects exactly one URL and one
        // message.
        opener->urls.clear();
        dialogs().clear();
        c.choose();
        ASSERT_EQ(opener->urls.size(), 1u);
        EXPECT_EQ(opener->urls[0].toString(), c.address);
        ASSERT_EQ(dialogs().messages.size(), 1u);
        const DialogService::Message& box = dialogs().messages[0];
        EXPECT_EQ(box.message, "No web browser could open the page");
        // The explanation must contain the address, so the user can open the page by hand.
        EXPECT_TRUE(box.explanation.contains(c.address)) << box.explanation.toStdString();
        EXPECT_EQ(box.icon, DialogService::Caution);
    }
    // A browser that opens the page brings up no box.
    opener->answer = true;
    dialogs().clear();
    // With answer true the same command opens the page and shows nothing.
    MenuWindow::click(window.open(5), "Visit Tarvex Online");
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(AppMenuTest, AWindowsHandlerComesBeforeTheApplicationsForTheSameItem) {
    App app;
    app.open();
    int applicationCloses = 0;
    app.closeFrontWindow = [&] { ++applicationCloses; };
    MenuWindow window;
    bool windowHandles = true;
    int windowCloses = 0;
    // The window's handler runs first. Returning false passes the command on to the application's
    // closeFrontWindow.
    app.menuBar()->addMenuHandler(&window.widget, "FileClose", [&] {
        ++windowCloses;
        return windowHandles;
    });
    QTest::keyClick(&window.widget, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(windowCloses, 1);
    EXPECT_EQ(applicationCloses, 0);
    windowHandles = false;
    // Now the window declines, so the second Ctrl+W reaches both handlers: window 2, application
    // 1.
    QTest::keyClick(&window.widget, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(windowCloses, 2);
    EXPECT_EQ(applicationCloses, 1);
}
