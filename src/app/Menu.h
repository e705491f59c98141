#pragma once

#include "gui/MenuBar.h"

#include <cstdint>
#include <memory>

// The application's one menu bar: File, Edit, Format, Controls, Window and Help, built item by item.
// The application, every timer window and the full-screen window show this same bar, so a caption,
// enabled state or item set once is seen everywhere. About and Check for Updates stay in Help,
// Preferences in Edit and Quit in File, where Linux users look for them.
class Menu : public MenuBar {
public:
    // Builds the six menus, in bar order.
    Menu();

    void Untitled1(); // File
    void Untitled2(); // Edit
    void Untitled3(); // Format
    void Untitled4(); // Controls
    void Untitled5(); // Window
    void Untitled6(); // Help

private:
    // Appends a new item of kind to the member parentName and returns it.
    MenuItemPtr add(const QString& parentName, const QString& name, const QString& text,
                    const QString& shortcut, bool autoEnable, Kind kind = Kind::Ordinary);
    MenuItemPtr addMember(const QString& parentName, const QString& name, std::int32_t index,
                          const QString& text, const QString& shortcut);
    void addTitle(const QString& name, const QString& text, bool autoEnable);
    // A title of the bar, or a submenu among the titles' members.
    MenuItemPtr parentNamed(const QString& name) const;
};

// The menu bar and its items by name, as the rest of the application reaches them. An accessor
// returns nil when the bar holds no such item.
namespace AppMenu {

// The single menu bar, built on the first call.
std::shared_ptr<::Menu> Menu();
// Lets the single menu bar go (program end); the next call of Menu() builds a new one.
void release();

MenuItemPtr FileMenu();
MenuItemPtr FileNewTimer();
MenuItemPtr FileOpen();
MenuItemPtr ControlsLog();
MenuItemPtr FileExportLog();
MenuItemPtr FileSave();
MenuItemPtr FileSaveAs();
MenuItemPtr FilePageSetup();
MenuItemPtr FilePrint();
MenuItemPtr FileClose();
MenuItemPtr EditMenu();
MenuItemPtr EditUndo();
MenuItemPtr EditCut();
MenuItemPtr EditCopy();
MenuItemPtr EditPaste();
MenuItemPtr EditClear();
MenuItemPtr EditSelectAll();
MenuItemPtr FormatMenu();
MenuItemPtr FormatFont();
MenuItemPtr FormatStyle();
MenuItemPtr FormatTextSize();
MenuItemPtr FormatTextColor();
MenuItemPtr ControlsMenu();
MenuItemPtr ControlsStart();
MenuItemPtr ControlsReset();
MenuItemPtr WindowMenu();
MenuItemPtr WindowMenuMinimize();
MenuItemPtr WindowMenuIconize();
MenuItemPtr WindowMenuKioskMode();
MenuItemPtr HelpMenu();
MenuItemPtr HelpMenuOnlineSupport();
MenuItemPtr HelpMenuTimerSupport();
MenuItemPtr AppleVisitTarvex();
// The member with that index of the item sets "MENUStyle" and "MenuFontItem".
MenuItemPtr MENUStyle(std::int32_t index);
MenuItemPtr MenuFontItem(std::int32_t index);
// The application-menu items and the preferences entry.
MenuItemPtr AppleAbout();
MenuItemPtr AppleUpdates();
MenuItemPtr EditPreferences();

} // namespace AppMenu
