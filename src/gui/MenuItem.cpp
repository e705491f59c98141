/*
 * Builds the tree of menu items and keeps each window's Qt menus in step with it. Each item owns
 * one QAction that every window shows. Append links a child under its parent. Once the tree hangs
 * from a MenuBar, Append has the bar adopt the child and adds it to every live menu showing the
 * parent. buildMenu creates one QMenu per window for an item with members, ties its title and
 * enabled state to the shared action, and records it in mMenus so later appends reach it.
 * keySequence turns the framework's shortcut notation into Qt's portable text.
 */
#include "gui/MenuItem.h"

#include "gui/MenuBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <algorithm>

namespace {
// Captions are plain text: an ampersand is shown, never taken as a mnemonic marker.
QString actionText(const QString& text) {
    QString escaped = text;
    // "Save & Quit" becomes "Save && Quit", which Qt shows with a single ampersand.
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}
} // namespace

MenuItem::MenuItem(Kind kind) : mKind(kind), mAction(std::make_unique<QAction>()) {
    // Items stay in the menu they were appended to: no platform moves them by their captions.
    mAction->setMenuRole(QAction::NoRole);
}

MenuItem::~MenuItem() {
    // Children are shared pointers and can outlive this parent when held elsewhere; clearing their
    // back link keeps bar() from walking into a destroyed item.
    for (const MenuItemPtr& child : mChildren)
        child->mParent = nullptr;
    // An item that outlives the Qt application can no longer take its action out of the shortcut map.
    if (!QCoreApplication::instance())
        (void)mAction.release();
}

void MenuItem::setText(const QString& text) {
    mText = text;
    // The separator state follows the caption: "-" turns the action into a separator with no text,
    // and any other caption turns it back into an entry.
    mAction->setSeparator(isSeparator());
    mAction->setText(isSeparator() ? QString() : actionText(text));
}

void MenuItem::setKeyboardShortcut(const QString& shortcut) {
    mKeyboardShortcut = shortcut;
    // An empty shortcut gives an empty sequence, so clearing the shortcut removes the action's key
    // binding.
    mAction->setShortcut(keySequence(shortcut));
}

bool MenuItem::Enabled() const {
    // The state lives only in the action, so a change made through action() is seen here too.
    return mAction->isEnabled();
}

void MenuItem::setEnabled(bool enabled) {
    mAction->setEnabled(enabled);
}

void MenuItem::Append(const MenuItemPtr& item) {
    if (!item)
        return;
    // Taken before the push, so addToMenu can tell whether the new item needs a separator in front
    // of it.
    const MenuItem* previous = mChildren.empty() ? nullptr : mChildren.back().get();
    mChildren.push_back(item);
    item->mParent = this;
    MenuBar* const root = bar();
    // A subtree not yet under a MenuBar has no windows to show it; it is shown once its top item
    // is appended into the bar's tree.
    if (!root)
        return;
    root->adopt(*item);
    // menuWidgets is virtual: for a plain item it gives the menus built for it in each window, so
    // the new member appears in all of them at once.
    for (QWidget* target : menuWidgets())
        addToMenu(target, *item, previous, *root);
}

MenuItemPtr MenuItem::Item(std::int32_t position) const {
    if (position < 0 || position >= Count())
        return nullptr;
    return mChildren[static_cast<std::size_t>(position)];
}

MenuItemPtr MenuItem::Child(const QString& name) const {
    for (const MenuItemPtr& child : mChildren)
        if (child->mName == name)
            return child;
    return nullptr;
}

MenuItemPtr MenuItem::Lookup(const QString& name) const {
    // Pre-order search: an item is checked before its own members, and a whole branch is searched
    // before the next sibling.
    for (const MenuItemPtr& child : mChildren) {
        if (child->mName == name)
            return child;
        if (MenuItemPtr found = child->Lookup(name))
            return found;
    }
    return nullptr;
}

MenuItemPtr MenuItem::Lookup(const QString& name, std::int32_t index) const {
    for (const MenuItemPtr& child : mChildren) {
        if (child->mName == name && child->mIndex == index)
            return child;
        if (MenuItemPtr found = child->Lookup(name, index))
            return found;
    }
    return nullptr;
}

QKeySequence MenuItem::keySequence(const QString& shortcut) {
    if (shortcut.isEmpty())
        return {};
    static const std::pair<QLatin1String, QLatin1String> modifiers[] = {
        {QLatin1String("Cmd+"), QLatin1String("Ctrl+")},
        {QLatin1String("Shift+"), QLatin1String("Shift+")},
        {QLatin1String("Option+"), QLatin1String("Alt+")},
    };
    QString rest = shortcut;
    QString portable;
    for (bool found = true; found;) {
        found = false;
        for (const auto& [notation, qt] : modifiers) {
            // The size check leaves at least one character as the key: "Cmd++" drops "Cmd+" and
            // keeps "+" as the key. "Cmd+Shift+s" becomes "Ctrl+Shift+" with rest "s". The outer
            // loop repeats until no prefix matches, so the prefixes may come in any order.
            if (rest.size() > notation.size() && rest.startsWith(notation, Qt::CaseInsensitive)) {
                portable += qt;
                rest.remove(0, notation.size());
                found = true;
            }
        }
    }
    // A one-character key is upper-cased, so "Cmd+Shift+s" yields "Ctrl+Shift+S"; longer key names
    // pass unchanged.
    return QKeySequence::fromString(portable + (rest.size() == 1 ? rest.toUpper() : rest),
                                    QKeySequence::PortableText);
}

std::vector<QWidget*> MenuItem::menuWidgets() {
    std::vector<QWidget*> widgets;
    // Menus belong to their Qt parents and die with a window; their QPointers turn null and are
    // dropped here.
    std::erase_if(mMenus, [](const QPointer<QMenu>& menu) { return menu.isNull(); });
    for (const QPointer<QMenu>& menu : mMenus)
        widgets.push_back(menu.data());
    return widgets;
}

void MenuItem::addToMenu(QWidget* target, MenuItem& child, const MenuItem* previous, MenuBar& bar) {
    // Linux has no application menu: its items stay where they were appended, as a group of their
    // own, and the preferences and quit entries are set off from the commands before them.
    const bool setOff = previous && !previous->isSeparator() &&
                        ((child.mKind == Kind::ApplicationMenu && previous->mKind != Kind::ApplicationMenu) ||
                         child.mKind == Kind::Preferences || child.mKind == Kind::Quit);
    // A Preferences item after an ordinary command gets a separator first. After a separator, or
    // as the first member, it gets none. A run of ApplicationMenu items gets a single separator,
    // before the first of them. The separator is a per-window action owned by target.
    if (setOff) {
        auto* separator = new QAction(target);
        separator->setSeparator(true);
        target->addAction(separator);
    }
    // A leaf shares its one action across windows; an item with members gets a submenu of its own
    // in each target.
    if (child.mChildren.empty())
        target->addAction(child.mAction.get());
    else
        target->addAction(child.buildMenu(target, bar)->menuAction());
}

QMenu* MenuItem::buildMenu(QWidget* parent, MenuBar& bar) {
    auto* menu = new QMenu(parent);
    QAction* const shared = mAction.get();
    // follow copies the shared action's caption and enabled state onto this menu's own action. It
    // runs now and on every change; with menu as the connection context, it stops when the menu is
    // destroyed.
    auto follow = [menu, shared] {
        menu->setTitle(shared->text());
        menu->menuAction()->setEnabled(shared->isEnabled());
    };
    follow();
    QObject::connect(shared, &QAction::changed, menu, follow);
    bar.watch(menu);
    const MenuItem* previous = nullptr;
    // Members go in with their predecessor, so the separator rules also apply inside submenus.
    for (const MenuItemPtr& child : mChildren) {
        addToMenu(menu, *child, previous, bar);
        previous = child.get();
    }
    mMenus.emplace_back(menu);
    return menu;
}

MenuBar* MenuItem::bar() {
    MenuItem* root = this;
    // The result is nullptr unless the root is a MenuBar; this is how Append tells attached
    // subtrees from detached ones.
    while (root->mParent)
        root = root->mParent;
    return dynamic_cast<MenuBar*>(root);
}
