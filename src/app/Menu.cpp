/*
 * Builds the application's menu bar title by title and keeps one shared instance behind AppMenu.
 * Each Untitled method adds a title to the bar, then appends items to that title or to a submenu
 * found by name among the titles' direct children. A submenu must therefore be added before its
 * members. Items in a numbered set share one name and differ by index. The AppMenu accessors find
 * items by name, or by name and index, in the shared bar and build it on first use.
 */
#include "app/Menu.h"

// The order of these calls is the left-to-right order of the bar, because each addTitle appends at
// the end.
Menu::Menu() {
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
}

void Menu::Untitled1() {
    addTitle("FileMenu", "File", false);
    add("FileMenu", "FileNewTimer", "New Timer", "Cmd+N", true);
    add("FileMenu", "FileOpen", "Open...", "Cmd+O", true);
    add("FileMenu", "ControlsLog", "Log", "Cmd+L", true);
    add("FileMenu", "FileExportLog", "Export Events Log", "Cmd+E", true);
    // Separators are items captioned "-", each under its own name so that a lookup by name tells
    // them apart.
    add("FileMenu", "UntitledSeparator0", "-", {}, true);
    add("FileMenu", "FileSave", "Save", "Cmd+S", true);
    add("FileMenu", "FileSaveAs", "Save As...", "Cmd+Shift+S", true);
    add("FileMenu", "UntitledMenu7", "-", {}, false);
    add("FileMenu", "FilePageSetup", "Page Setup...", "Cmd+Shift+P", true);
    add("FileMenu", "FilePrint", "Print...", "Cmd+P", true);
    add("FileMenu", "UntitledMenu6", "-", {}, false);
    add("FileMenu", "FileClose", "Close", "Cmd+W", true);
    // Quit gets Kind::Quit, Preferences gets Kind::Preferences, and the last three Help items get
    // Kind::ApplicationMenu; every other item uses the default Kind::Ordinary.
    add("FileMenu", "FileQuit", "Quit", "Cmd+Q", true, Kind::Quit);
}

void Menu::Untitled2() {
    addTitle("EditMenu", "Edit", false);
    add("EditMenu", "EditUndo", "Undo", "Cmd+Z", false);
    add("EditMenu", "UntitledMenu4", "-", {}, false);
    add("EditMenu", "EditCut", "Cut", "Cmd+X", false);
    add("EditMenu", "EditCopy", "Copy", "Cmd+C", false);
    add("EditMenu", "EditPaste", "Paste", "Cmd+V", false);
    add("EditMenu", "EditClear", "Clear", {}, false);
    add("EditMenu", "UntitledMenu3", "-", {}, false);
    add("EditMenu", "EditSelectAll", "Select All", "Cmd+A", false);
    add("EditMenu", "EditPreferences", "Preferences", "Cmd+,", true, Kind::Preferences);
}

void Menu::Untitled3() {
    addTitle("FormatMenu", "Format", false);
    add("FormatMenu", "FormatFont", "Font", {}, true);
    // The template entry; the font step of the start-up fills the submenu with the installed fonts.
    addMember("FormatFont", "MenuFontItem", 0, {}, {});
    add("FormatMenu", "FormatStyle", "Style", {}, true);
    // The four style entries share the name "MENUStyle" and are told apart by index 0 to 3, which
    // AppMenu::MENUStyle(index) looks up.
    addMember("FormatStyle", "MENUStyle", 0, "Plain Text", "Cmd+T");
    addMember("FormatStyle", "MENUStyle", 1, "Bold", "Cmd+B");
    addMember("FormatStyle", "MENUStyle", 2, "Underline", "Cmd+U");
    addMember("FormatStyle", "MENUStyle", 3, "Italic", "Cmd+I");
    add("FormatMenu", "UntitledMenu1", "-", {}, false);
    add("FormatMenu", "FormatTextSize", "Text Size", {}, true);
    // The captions are the sizes themselves: the timer window applies the chosen caption's number.
    const char* const sizes[] = {"9", "10", "11", "12", "16", "18", "24", "28", "32"};
    std::int32_t index = 0;
    // Indices follow array order, so "9" is index 0 and "32" is index 8.
    for (const char* size : sizes)
        addMember("FormatTextSize", "MenuSizeArr", index++, QString::fromLatin1(size), {});
    add("FormatMenu", "FormatTextColor", "Text Color...", "Cmd+Option+C", true);
}

void Menu::Untitled4() {
    // Controls and Window are the only titles created with autoEnable true.
    addTitle("ControlsMenu", "Controls", true);
    add("ControlsMenu", "ControlsStart", "Start", "Cmd+R", true);
    add("ControlsMenu", "ControlsReset", "Reset", "Cmd+Shift+R", true);
}

void Menu::Untitled5() {
    addTitle("WindowMenu", "Window", true);
    add("WindowMenu", "WindowMenuMinimize", "Minimize", "Cmd+M", true);
    add("WindowMenu", "WindowMenuIconize", "Iconize", "Cmd+Option+M", true);
    add("WindowMenu", "UntitledSeparator", "-", {}, true);
    add("WindowMenu", "WindowMenuKioskMode", "Full Screen Mode", "Cmd+Option+P", true);
}

void Menu::Untitled6() {
    addTitle("HelpMenu", "Help", false);
    add("HelpMenu", "HelpMenuOnlineSupport", "Online Support", "Cmd+?", true);
    add("HelpMenu", "HelpMenuTimerSupport", "Tarvex Timer Support", {}, true);
    add("HelpMenu", "UntitledMenu11", "-", {}, true);
    add("HelpMenu", "AppleVisitTarvex", "Visit Tarvex Online", {}, true);
    add("HelpMenu", "AppleAbout", "About", {}, true, Kind::ApplicationMenu);
    add("HelpMenu", "AppleUpdates", "Check for Updates", {}, true, Kind::ApplicationMenu);
    add("HelpMenu", "UntitledMenu10", "-", {}, true, Kind::ApplicationMenu);
}

// A title gets an empty shortcut and the default kind; add and addMember append its members.
void Menu::addTitle(const QString& name, const QString& text, bool autoEnable) {
    auto title = std::make_shared<MenuItem>();
    title->setName(name);
    title->setAutoEnable(autoEnable);
    title->setText(text);
    title->setKeyboardShortcut({});
    Append(title);
}

// parentName must already be in the bar, since parentNamed's result is used directly. The shortcut
// is set only when one is given, so an empty shortcut leaves the item's default.
MenuItemPtr Menu::add(const QString& parentName, const QString& name, const QString& text,
                      const QString& shortcut, bool autoEnable, Kind kind) {
    auto item = std::make_shared<MenuItem>(kind);
    item->setName(name);
    item->setAutoEnable(autoEnable);
    item->setText(text);
    if (!shortcut.isEmpty())
        item->setKeyboardShortcut(shortcut);
    parentNamed(parentName)->Append(item);
    return item;
}

// Like add, but for a member of a numbered set: autoEnable is always on, the index is set, and the
// kind is the default.
MenuItemPtr Menu::addMember(const QString& parentName, const QString& name, std::int32_t index,
                            const QString& text, const QString& shortcut) {
    auto item = std::make_shared<MenuItem>();
    item->setName(name);
    item->setAutoEnable(true);
    item->setIndex(index);
    item->setText(text);
    if (!shortcut.isEmpty())
        item->setKeyboardShortcut(shortcut);
    parentNamed(parentName)->Append(item);
    return item;
}

// Checks the bar's own children first, then one level down in each title, stopping at the first
// title that has a child with that name. A submenu nested two levels deep is not found.
MenuItemPtr Menu::parentNamed(const QString& name) const {
    MenuItemPtr parent = Child(name);
    for (std::int32_t i = 0; !parent && i < Count(); ++i)
        parent = Item(i)->Child(name);
    return parent;
}

namespace AppMenu {
namespace {
// Holds the shared bar; empty until Menu() is first called, and again after release().
std::shared_ptr<::Menu>& instance() {
    static std::shared_ptr<::Menu> menu;
    return menu;
}

// Looks up by name only; numbered sets go through MENUStyle or MenuFontItem with an index.
MenuItemPtr named(const char* name) {
    return Menu()->Lookup(QString::fromLatin1(name));
}
} // namespace

// Builds the bar on the first call and after release(); later calls return the same shared object.
std::shared_ptr<::Menu> Menu() {
    std::shared_ptr<::Menu>& menu = instance();
    if (!menu)
        menu = std::make_shared<::Menu>();
    return menu;
}

void release() {
    // Drops only this holder's reference; the bar itself is destroyed once every other shared_ptr
    // to it is gone.
    instance().reset();
}

// clang-format off
MenuItemPtr FileMenu() { return named("FileMenu"); }
// Each accessor searches the whole bar by name, so renaming an item in an Untitled method must be
// matched here.
MenuItemPtr FileNewTimer() { return named("FileNewTimer"); }
MenuItemPtr FileOpen() { return named("FileOpen"); }
MenuItemPtr ControlsLog() { return named("ControlsLog"); }
MenuItemPtr FileExportLog() { return named("FileExportLog"); }
MenuItemPtr FileSave() { return named("FileSave"); }
MenuItemPtr FileSaveAs() { return named("FileSaveAs"); }
MenuItemPtr FilePageSetup() { return named("FilePageSetup"); }
MenuItemPtr FilePrint() { return named("FilePrint"); }
MenuItemPtr FileClose() { return named("FileClose"); }
MenuItemPtr EditMenu() { return named("EditMenu"); }
MenuItemPtr EditUndo() { return named("EditUndo"); }
MenuItemPtr EditCut() { return named("EditCut"); }
MenuItemPtr EditCopy() { return named("EditCopy"); }
MenuItemPtr EditPaste() { return named("EditPaste"); }
MenuItemPtr EditClear() { return named("EditClear"); }
MenuItemPtr EditSelectAll() { return named("EditSelectAll"); }
MenuItemPtr FormatMenu() { return named("FormatMenu"); }
MenuItemPtr FormatFont() { return named("FormatFont"); }
MenuItemPtr FormatStyle() { return named("FormatStyle"); }
MenuItemPtr FormatTextSize() { return named("FormatTextSize"); }
MenuItemPtr FormatTextColor() { return named("FormatTextColor"); }
MenuItemPtr ControlsMenu() { return named("ControlsMenu"); }
MenuItemPtr ControlsStart() { return named("ControlsStart"); }
MenuItemPtr ControlsReset() { return named("ControlsReset"); }
MenuItemPtr WindowMenu() { return named("WindowMenu"); }
MenuItemPtr WindowMenuMinimize() { return named("WindowMenuMinimize"); }
MenuItemPtr WindowMenuIconize() { return named("WindowMenuIconize"); }
MenuItemPtr WindowMenuKioskMode() { return named("WindowMenuKioskMode"); }
MenuItemPtr HelpMenu() { return named("HelpMenu"); }
MenuItemPtr HelpMenuOnlineSupport() { return named("HelpMenuOnlineSupport"); }
MenuItemPtr HelpMenuTimerSupport() { return named("HelpMenuTimerSupport"); }
MenuItemPtr AppleVisitTarvex() { return named("AppleVisitTarvex"); }
MenuItemPtr AppleAbout() { return named("AppleAbout"); }
MenuItemPtr AppleUpdates() { return named("AppleUpdates"); }
MenuItemPtr EditPreferences() { return named("EditPreferences"); }
// clang-format on

MenuItemPtr MENUStyle(std::int32_t index) {
    // Looks up by name and index; MENUStyle members exist for indices 0 to 3.
    return Menu()->Lookup(QStringLiteral("MENUStyle"), index);
}

MenuItemPtr MenuFontItem(std::int32_t index) {
    // Index 0 is the template entry added in Untitled3; further indices come from entries made by
    // MenuFontItem::New.
    return Menu()->Lookup(QStringLiteral("MenuFontItem"), index);
}

} // namespace AppMenu
