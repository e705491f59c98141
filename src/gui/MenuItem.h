#pragma once

#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class MenuBar;
class MenuItem;
class QAction;
class QMenu;
class QWidget;

using MenuItemPtr = std::shared_ptr<MenuItem>;

// One item of the application's menu bar definition: a menu title, a submenu, a command or a
// separator (caption "-"). Items are identified by name; the members of an item set share one name
// and are told apart by their index. Every item owns one QAction that every window's menu shows, so
// a caption, shortcut or enabled state set once is seen in all windows. A parent owns its children.
class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    // Ordinary items; items of the application menu (About, Check for Updates); the preferences
    // entry; the quit entry, which quits the application when no handler takes it.
    enum class Kind { Ordinary, ApplicationMenu, Preferences, Quit };

    explicit MenuItem(Kind kind = Kind::Ordinary);
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    Kind kind() const { return mKind; }

    const QString& Name() const { return mName; }
    void setName(const QString& name) { mName = name; }
    std::int32_t Index() const { return mIndex; }
    void setIndex(std::int32_t index) { mIndex = index; }
    const QString& Text() const { return mText; }
    void setText(const QString& text);
    bool isSeparator() const { return mText == QLatin1String("-"); }
    // "Cmd+" then optionally "Shift+" or "Option+", then the key ("Cmd+Shift+S", "Cmd+,"); empty: none.
    const QString& KeyboardShortcut() const { return mKeyboardShortcut; }
    void setKeyboardShortcut(const QString& shortcut);
    // On: the item is enabled whenever a handler for its name is bound where the user is (the front
    // window or the application); off: only an enabling step enables it.
    bool AutoEnable() const { return mAutoEnable; }
    void setAutoEnable(bool on) { mAutoEnable = on; }
    bool Enabled() const;
    void setEnabled(bool enabled);

    // Appends item at the end of this item's members; windows whose menus show this item show it too.
    void Append(const MenuItemPtr& item);
    std::int32_t Count() const { return static_cast<std::int32_t>(mChildren.size()); }
    // The member at a position, or nil.
    MenuItemPtr Item(std::int32_t position) const;
    // The direct member of that name, or nil.
    MenuItemPtr Child(const QString& name) const;
    // The first item of that name anywhere below this one (depth first, in menu order), or nil.
    MenuItemPtr Lookup(const QString& name) const;
    // The member with that index of the item set of that name anywhere below this one, or nil.
    MenuItemPtr Lookup(const QString& name, std::int32_t index) const;
    MenuItem* parent() const { return mParent; }

    // The shared action: caption, shortcut and enabled state of this item in every window.
    QAction* action() const { return mAction.get(); }

    // The Qt key sequence of a shortcut in the framework's notation: Cmd is Ctrl, Option is Alt.
    static QKeySequence keySequence(const QString& shortcut);

protected:
    // The widgets that show this item's members (a window's menu for this item); new members are
    // added to them.
    virtual std::vector<QWidget*> menuWidgets();
    // Adds member child, which follows previous (nil for the first), to target: its action, or a
    // menu of its own when it has members. Items of the special kinds are set off by a separator.
    void addToMenu(QWidget* target, MenuItem& child, const MenuItem* previous, MenuBar& bar);

private:
    friend class MenuBar;

    QMenu* buildMenu(QWidget* parent, MenuBar& bar);
    MenuBar* bar();

    Kind mKind;
    QString mName;
    std::int32_t mIndex = 0;
    QString mText;
    QString mKeyboardShortcut;
    bool mAutoEnable = true;
    std::unique_ptr<QAction> mAction;
    std::vector<MenuItemPtr> mChildren;
    MenuItem* mParent = nullptr;
    std::vector<QPointer<QMenu>> mMenus;
};
