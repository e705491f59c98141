#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class MenuBar;
class MenuItem;
class QKeyEvent;
class TimerEventLog;
class TimerWindowCommands;
class TimerWindowDocument;
class Window;
using MenuItemPtr = std::shared_ptr<MenuItem>;

// The timer window's menus and keys: the menu commands the window answers (Format on the focused
// log, Controls, File and Window; the Edit commands are every window's), their enabling before a
// menu opens or a shortcut acts, and the keys the window takes itself (Space starts or stops the
// timer on show, Tab goes into the log). The commands run the window's commands, the log's and the
// document's. The handlers are bound to the menu bar while this object lives: it unbinds them as
// it goes, before the parts they reach.
class TimerWindowMenus {
public:
    TimerWindowMenus(Window& window, TimerWindowCommands& commands, TimerEventLog& log,
                     TimerWindowDocument& document);
    ~TimerWindowMenus();
    TimerWindowMenus(const TimerWindowMenus&) = delete;
    TimerWindowMenus& operator=(const TimerWindowMenus&) = delete;

    // The menu item of that name (member index of an item set) of the application's menu bar; nil
    // when there is no menu bar or the bar no such item.
    MenuItemPtr menuItem(const QString& name, std::int32_t index = -1) const;
    // Binds the window's handlers and its enabling step to the menu bar.
    void addHandlers();
    // The enabling step of the window's menu items.
    void enableItems();

    // A key the focused control left to the window; true when handled.
    bool keyDown(QKeyEvent* event);

private:
    Window& mWindow;
    TimerWindowCommands& mCommands;
    TimerEventLog& mLog;
    TimerWindowDocument& mDocument;
    // The bar the handlers are bound to.
    std::weak_ptr<MenuBar> mBar;
};
