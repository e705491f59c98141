#pragma once

#include "gui/MenuItem.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

class QMenuBar;
class QObject;
class QWidget;

// The application's menu bar definition: its members are the menu titles. Each window shows it in
// a QMenuBar of its own (createMenuBar), built from the items' shared actions.
//
// Commands are bound by item name, for the whole application and per window. Choosing an item
// tries the handler of the front (active) window first, then the application's; a handler returns
// true when it handled the command, and a set's handler receives the chosen member's index.
//
// Enabled states are brought up to date (updateEnabledStates) before any menu opens and before a
// keyboard shortcut acts: items with AutoEnable on follow whether a handler for their name is bound
// where the user is, items with AutoEnable off start disabled; then the application's enabling step
// runs, then the front window's, and what they set holds.
class MenuBar : public MenuItem {
public:
    using Handler = std::function<bool()>;
    using SetHandler = std::function<bool(std::int32_t index)>;

    MenuBar();
    ~MenuBar() override;

    // Makes item one more member of the item set of its name (index: one past the highest index the
    // set has), so that choosing it reaches the set's handlers with its own index. It is in no menu
    // until a caller appends it.
    void InstallClone(const MenuItemPtr& item);

    // A new QMenuBar for window (parented to it; set as the menu bar of a QMainWindow), showing this
    // definition; it follows later captions, states and appended items.
    QMenuBar* createMenuBar(QWidget* window);

    // Application-wide handlers; binding a name again replaces its handler.
    void addMenuHandler(const QString& name, Handler handler);
    void addMenuHandler(const QString& name, SetHandler handler);
    // Handlers of one window; they go when the window is destroyed.
    void addMenuHandler(QWidget* window, const QString& name, Handler handler);
    void addMenuHandler(QWidget* window, const QString& name, SetHandler handler);
    // The enabling steps of the application and of one window.
    void setEnableMenuItems(std::function<void()> step);
    void setEnableMenuItems(QWidget* window, std::function<void()> step);
    // Drops the application-wide handlers and enabling step.
    void clearApplicationHandlers();
    // Drops the handlers and the enabling step of window, so that none runs on parts of it that
    // go before the window itself.
    void removeMenuHandlers(QWidget* window);

    // Whether a handler for name is bound for window (nullptr: none) or for the application.
    bool hasMenuHandler(QWidget* window, const QString& name) const;

    // The enabling step: AutoEnable, then the application's step, then the front window's.
    void updateEnabledStates();

    // Runs item's command: the front window's handler, then the application's; the quit item quits
    // when neither handles it. Exceptions go to the unhandled-exception handler. Returns whether a
    // handler (or the quit) took it.
    bool choose(const MenuItem& item);

    // The window the user works in: the active window, or nullptr.
    static QWidget* frontWindow();

protected:
    std::vector<QWidget*> menuWidgets() override;

private:
    friend class MenuItem;

    struct Context {
        std::map<QString, SetHandler> handlers;
        std::function<void()> enableMenuItems;
    };

    // Connects the actions of item and its members to choose().
    void adopt(MenuItem& item);
    // Keeps the enabling step before a window's menu opens.
    void watch(QMenu* menu);
    Context& windowContext(QWidget* window);
    void autoEnable(MenuItem& item, QWidget* front);
    bool shortcutKey(int key, Qt::KeyboardModifiers modifiers) const;

    Context mApplication;
    std::map<QWidget*, Context> mWindows;
    std::vector<MenuItemPtr> mClones;
    std::unordered_set<const MenuItem*> mAdopted;
    std::vector<QPointer<QMenuBar>> mMenuBars;
    // Receiver of the connections to actions, menus and windows, and the application's key filter.
    std::unique_ptr<QObject> mReceiver;
    bool mUpdating = false;
};
