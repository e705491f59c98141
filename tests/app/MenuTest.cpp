/*
 * Checks the application menu bar that AppMenu builds: its titles and items against a table, the
 * named accessors, the Format item sets, and how the bar appears in Qt menu bars. kBar holds each
 * title row followed by its items, and expectRow compares one MenuItem's name, kind, caption,
 * shortcut, AutoEnable and Index with a row. TearDown calls AppMenu::release after every test. The
 * last test builds two QMenuBars from the one bar and then changes captions on the model, checking
 * that both Qt bars follow.
 */
#include "app/Menu.h"
#include "app/MenuCaptions.h"
#include "app/MenuFontItem.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Kind = MenuItem::Kind;

// One expected item. Separator rows carry the caption "-", the same text that shown() gives a Qt
// separator, and an empty shortcut means none.
struct Row {
    const char* name;
    Kind kind;
    const char* caption;
    const char* shortcut;
    bool autoEnable;
};

// A title row together with its items, in menu order.
struct MenuTable {
    Row title;
    std::vector<Row> items;
};

const Kind O = Kind::Ordinary;

// The bar as built, before the captions step.
const std::vector<MenuTable> kBar = {
    {{"FileMenu", O, "File", "", false},
     {{"FileNewTimer", O, "New Timer", "Cmd+N", true},
      {"FileOpen", O, "Open...", "Cmd+O", true},
      {"ControlsLog", O, "Log", "Cmd+L", true},
      {"FileExportLog", O, "Export Events Log", "Cmd+E", true},
      {"UntitledSeparator0", O, "-", "", true},
      {"FileSave", O, "Save", "Cmd+S", true},
      {"FileSaveAs", O, "Save As...", "Cmd+Shift+S", true},
      {"UntitledMenu7", O, "-", "", false},
      {"FilePageSetup", O, "Page Setup...", "Cmd+Shift+P", true},
      {"FilePrint", O, "Print...", "Cmd+P", true},
      {"UntitledMenu6", O, "-", "", false},
      {"FileClose", O, "Close", "Cmd+W", true},
      {"FileQuit", Kind::Quit, "Quit", "Cmd+Q", true}}},
    {{"EditMenu", O, "Edit", "", false},
     {{"EditUndo", O, "Undo", "Cmd+Z", false},
      {"UntitledMenu4", O, "-", "", false},
      {"EditCut", O, "Cut", "Cmd+X", false},
      {"EditCopy", O, "Copy", "Cmd+C", false},
      {"EditPaste", O, "Paste", "Cmd+V", false},
      {"EditClear", O, "Clear", "", false},
      {"UntitledMenu3", O, "-", "", false},
      {"EditSelectAll", O, "Select All", "Cmd+A", false},
      {"EditPreferences", Kind::Preferences, "Preferences", "Cmd+,", true}}},
    {{"FormatMenu", O, "Format", "", false},
     {{"FormatFont", O, "Font", "", true},
      {"FormatStyle", O, "Style", "", true},
      {"UntitledMenu1", O, "-", "", false},
      {"FormatTextSize", O, "Text Size", "", true},
      {"FormatTextColor", O, "Text Color...", "Cmd+Option+C", true}}},
    {{"ControlsMenu", O, "Controls", "", true},
     {{"ControlsStart", O, "Start", "Cmd+R", true}, {"ControlsReset", O, "Reset", "Cmd+Shift+R", true}}},
    {{"WindowMenu", O, "Window", "", true},
     {{"WindowMenuMinimize", O, "Minimize", "Cmd+M", true},
      {"WindowMenuIconize", O, "Iconize", "Cmd+Option+M", true},
      {"UntitledSeparator", O, "-", "", true},
      {"WindowMenuKioskMode", O, "Full Screen Mode", "Cmd+Option+P", true}}},
    {{"HelpMenu", O, "Help", "", false},
     {{"HelpMenuOnlineSupport", O, "Online Support", "Cmd+?", true},
      {"HelpMenuTimerSupport", O, "Tarvex Timer Support", "", true},
      {"UntitledMenu11", O, "-", "", true},
      {"AppleVisitTarvex", O, "Visit Tarvex Online", "", true},
      {"AppleAbout", Kind::ApplicationMenu, "About", "", true},
      {"AppleUpdates", Kind::ApplicationMenu, "Check for Updates", "", true},
      {"UntitledMenu10", Kind::ApplicationMenu, "-", "", true}}},
};

// Index must be 0 for every title and bar item. Only members of the Format item sets carry other
// indices, and those are checked separately.
void expectRow(const MenuItem& item, const Row& row) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(item.Name(), row.name);
    EXPECT_EQ(item.kind(), row.kind);
    EXPECT_EQ(item.Text(), row.caption);
    EXPECT_EQ(item.KeyboardShortcut(), row.shortcut);
    EXPECT_EQ(item.AutoEnable(), row.autoEnable);
    EXPECT_EQ(item.Index(), 0);
}

// Separators are mapped to "-" so that a Qt menu's entries compare directly with the table's
// captions.
QStringList shown(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

class MenuTest : public ::testing::Test {
protected:
    void TearDown() override { AppMenu::release(); }
};

TEST_F(MenuTest, TheBarIsBuiltAsTheMenuTablesSay) {
    const std::shared_ptr<Menu> bar = AppMenu::Menu();
    // Counts are ASSERTed so that neither loop indexes past the table or the bar.
    ASSERT_EQ(bar->Count(), static_cast<std::int32_t>(kBar.size()));
    for (std::size_t m = 0; m < kBar.size(); ++m) {
        const MenuItemPtr title = bar->Item(static_cast<std::int32_t>(m));
        expectRow(*title, kBar[m].title);
        ASSERT_EQ(title->Count(), static_cast<std::int32_t>(kBar[m].items.size())) << kBar[m].title.name;
        for (std::size_t i = 0; i < kBar[m].items.size(); ++i)
            expectRow(*title->Item(static_cast<std::int32_t>(i)), kBar[m].items[i]);
    }
    // The three item sets of Format, all members AutoEnable on.
    EXPECT_EQ(captions(*AppMenu::FormatFont()), QStringList({""}));
    EXPECT_EQ(captions(*AppMenu::FormatStyle()), QStringList({"Plain Text", "Bold", "Underline", "Italic"}));
    EXPECT_EQ(captions(*AppMenu::FormatTextSize()),
              QStringList({"9", "10", "11", "12", "16", "18", "24", "28", "32"}));
    for (const MenuItemPtr& submenu :
         {AppMenu::FormatFont(), AppMenu::FormatStyle(), AppMenu::FormatTextSize()})
        for (std::int32_t i = 0; i < submenu->Count(); ++i) {
            // A set member's Index is its position in the set, unlike the bar items in kBar, whose
            // Index is 0.
            EXPECT_EQ(submenu->Item(i)->Index(), i);
            EXPECT_TRUE(submenu->Item(i)->AutoEnable());
        }
    // Item 4 is the "16" entry of the sizes listed above.
    EXPECT_EQ(AppMenu::FormatTextSize()->Item(4)->Name(), "MenuSizeArr");
    // These shortcuts follow the order of the FormatStyle captions: Plain Text, Bold, Underline,
    // Italic.
    const char* styleShortcuts[] = {"Cmd+T", "Cmd+B", "Cmd+U", "Cmd+I"};
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(AppMenu::MENUStyle(i)->KeyboardShortcut(), styleShortcuts[i]);
    // Shortcuts reach Qt with Ctrl for Command and Alt for Option.
    EXPECT_EQ(AppMenu::FormatTextColor()->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    // The table's Cmd+Shift+S becomes Ctrl+Shift+S in Qt.
    EXPECT_EQ(AppMenu::FileSaveAs()->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

TEST_F(MenuTest, TheAccessorGivesOneBarAndTheItemAccessorsFindItemsAnywhereInIt) {
    // Two calls return the same shared bar object.
    EXPECT_EQ(AppMenu::Menu(), AppMenu::Menu());
    ASSERT_TRUE(AppMenu::MENUStyle(2));
    EXPECT_EQ(AppMenu::MENUStyle(2)->Text(), "Underline");
    // The style set has four members, indices 0 to 3, so index 4 finds nothing.
    EXPECT_EQ(AppMenu::MENUStyle(4), nullptr);
    // Found from the bar although it sits in Format > Font.
    const MenuItemPtr font = AppMenu::MenuFontItem(0);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Text(), "");
    // parent() gives a raw pointer, so it is compared with the submenu's get().
    EXPECT_EQ(font->parent(), AppMenu::FormatFont().get());
    // At build time Format > Font holds a single entry, so index 1 finds nothing.
    EXPECT_EQ(AppMenu::MenuFontItem(1), nullptr);
    EXPECT_EQ(AppMenu::AppleAbout()->kind(), MenuItem::Kind::ApplicationMenu);
    EXPECT_EQ(AppMenu::EditPreferences()->kind(), MenuItem::Kind::Preferences);
    // ControlsLog's parent is the File menu, matching its row among kBar's File items.
    EXPECT_EQ(AppMenu::ControlsLog()->parent(), AppMenu::FileMenu().get());
}

TEST_F(MenuTest, ANewFontEntryIsInNoMenuUntilItIsAppended) {
    const std::shared_ptr<MenuFontItem> entry = MenuFontItem::New();
    EXPECT_EQ(entry->Name(), "MenuFontItem");
    EXPECT_TRUE(entry->AutoEnable());
    EXPECT_EQ(entry->Text(), "");
    EXPECT_EQ(entry->KeyboardShortcut(), "");
    // A member of the set with the next index, but in no menu.
    EXPECT_EQ(entry->Index(), 1);
    EXPECT_EQ(entry->parent(), nullptr);
    // Until it is appended, the bar-wide lookup does not find the entry, and Format > Font still
    // counts one.
    EXPECT_EQ(AppMenu::MenuFontItem(1), nullptr);
    EXPECT_EQ(AppMenu::FormatFont()->Count(), 1);
    AppMenu::FormatFont()->Append(entry);
    // After Append, the same object is found by index 1 from the bar.
    EXPECT_EQ(AppMenu::MenuFontItem(1), entry);
}

TEST_F(MenuTest, TwoWindowsShowTheOneBarAndItsSpecialItemsWhereLinuxUsersLook) {
    QMainWindow first;
    QMainWindow second;
    // createMenuBar sets the returned bar as the window's menu bar, as the menuBar() check
    // confirms.
    QMenuBar* firstBar = AppMenu::Menu()->createMenuBar(&first);
    QMenuBar* secondBar = AppMenu::Menu()->createMenuBar(&second);
    EXPECT_EQ(first.menuBar(), firstBar);
    for (QMenuBar* bar : {firstBar, secondBar}) {
        QStringList titles;
        for (const QAction* title : bar->actions())
            titles << title->text();
        EXPECT_EQ(titles, QStringList({"File", "Edit", "Format", "Controls", "Window", "Help"}));
    }
    const QMenu* file = firstBar->actions().at(0)->menu();
    const QMenu* edit = firstBar->actions().at(1)->menu();
    const QMenu* help = firstBar->actions().at(5)->menu();
    // The Qt File menu has one entry more than the model: a separator is put in before Quit. So
    // mid(11) starts at Close and yields Close, "-", Quit.
    EXPECT_EQ(shown(file).mid(11), QStringList({"Close", "-", "Quit"}));
    // Likewise, a separator that the Edit table lacks precedes Preferences, so mid(7) gives three
    // entries from the model's last two.
    EXPECT_EQ(shown(edit).mid(7), QStringList({"Select All", "-", "Preferences"}));
    // A separator is added before About, the first ApplicationMenu item, so Help shows eight
    // entries for seven model items.
    EXPECT_EQ(shown(help), QStringList({"Online Support", "Tarvex Timer Support", "-", "Visit Tarvex Online",
                                        "-", "About", "Check for Updates", "-"}));

    // Both captions are changed on the model after both Qt bars exist, so the loop checks that
    // each bar follows the later change.
    AppMenu::ControlsStart()->setText("Stop");
    AppMenu::HelpMenu()->setText("Hilfe");
    for (QMenuBar* bar : {firstBar, secondBar}) {
        // Index 3 is Controls, with Start as its first entry, and index 5 is Help's title.
        EXPECT_EQ(bar->actions().at(3)->menu()->actions().at(0)->text(), "Stop");
        EXPECT_EQ(bar->actions().at(5)->text(), "Hilfe");
    }
}
