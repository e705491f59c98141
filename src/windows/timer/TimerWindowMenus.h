#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class MainWindow;
class MenuItem;
class QKeyEvent;
using MenuItemPtr = std::shared_ptr<MenuItem>;

namespace Ui {
class MainWindow;
}

// The timer window's menus and keys: the menu commands the window answers (Format on the focused
// log, Controls, File and Window; the Edit commands are every window's), their enabling before a
// menu opens or a shortcut acts, and the keys the window takes itself (Space starts or stops the
// timer on show, Tab goes into the log). The commands run the window's own operations.
class TimerWindowMenus {
public:
    TimerWindowMenus(MainWindow& window, Ui::MainWindow& ui);

    // The menu item of that name (member index of an item set) of the application's menu bar; nil
    // when there is no menu bar or the bar no such item.
    MenuItemPtr menuItem(const QString& name, std::int32_t index = -1) const;
    // Binds the window's handlers and its enabling step to the menu bar.
    void addHandlers();
    // The enabling step of the window's menu items.
    void enableItems();

    // Tab or Shift-Tab goes into the log when the alarm's date field is not in the way; true when
    // it went there.
    bool tabIntoLog();
    // A key the focused control left to the window; true when handled.
    bool keyDown(QKeyEvent* event);

private:
    MainWindow& mWindow;
    Ui::MainWindow& ui;
};
