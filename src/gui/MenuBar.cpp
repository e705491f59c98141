#include "gui/MenuBar.h"

#include "gui/Window.h"
#include "gui/WindowList.h"

#include "platform/ApplicationQuitter.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {
// Brings the enabled states up to date before Qt looks a key up in its shortcut map: Qt sends
// ShortcutOverride to the focus widget right before, and a disabled action's shortcut does nothing.
class ShortcutWatcher final : public QObject {
public:
    explicit ShortcutWatcher(std::function<void(const QKeyEvent&)> onShortcutKey)
        : mOnShortcutKey(std::move(onShortcutKey)) {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride)
            mOnShortcutKey(*static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QKeyEvent&)> mOnShortcutKey;
};

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}
} // namespace

MenuBar::MenuBar()
    : mReceiver(std::make_unique<ShortcutWatcher>([this](const QKeyEvent& key) {
          if (shortcutKey(key.key(), key.modifiers()))
              RunGuarded([this] { updateEnabledStates(); });
      })) {}

MenuBar::~MenuBar() {
    // The connections end with the receiver, before the items and their actions go.
    mReceiver.reset();
}

void MenuBar::InstallClone(const MenuItemPtr& item) {
    if (!item)
        return;
    std::int32_t next = 0;
    auto consider = [&](const MenuItem& member) {
        if (member.Name() == item->Name() && &member != item.get())
            next = std::max(next, member.Index() + 1);
    };
    std::function<void(const MenuItem&)> walk = [&](const MenuItem& parent) {
        for (std::int32_t i = 0; i < parent.Count(); ++i) {
            const MenuItemPtr child = parent.Item(i);
            consider(*child);
            walk(*child);
        }
    };
    walk(*this);
    for (const MenuItemPtr& clone : mClones)
        consider(*clone);
    item->setIndex(next);
    mClones.push_back(item);
    adopt(*item);
}

QMenuBar* MenuBar::createMenuBar(QWidget* window) {
    auto* menuBar = new QMenuBar(window);
    const MenuItem* previous = nullptr;
    for (std::int32_t i = 0; i < Count(); ++i) {
        const MenuItemPtr title = Item(i);
        addToMenu(menuBar, *title, previous, *this);
        previous = title.get();
    }
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window))
        mainWindow->setMenuBar(menuBar);
    std::erase_if(mMenuBars, [](const QPointer<QMenuBar>& bar) { return bar.isNull(); });
    mMenuBars.emplace_back(menuBar);
    return menuBar;
}

void MenuBar::addMenuHandler(const QString& name, Handler handler) {
    addMenuHandler(name, SetHandler([handler = std::move(handler)](std::int32_t) { return handler(); }));
}

void MenuBar::addMenuHandler(const QString& name, SetHandler handler) {
    mApplication.handlers[name] = std::move(handler);
}

void MenuBar::addMenuHandler(QWidget* window, const QString& name, Handler handler) {
    addMenuHandler(window, name,
                   SetHandler([handler = std::move(handler)](std::int32_t) { return handler(); }));
}

void MenuBar::addMenuHandler(QWidget* window, const QString& name, SetHandler handler) {
    if (!window)
        return;
    windowContext(window).handlers[name] = std::move(handler);
}

void MenuBar::setEnableMenuItems(std::function<void()> step) {
    mApplication.enableMenuItems = std::move(step);
}

void MenuBar::setEnableMenuItems(QWidget* window, std::function<void()> step) {
    if (!window)
        return;
    windowContext(window).enableMenuItems = std::move(step);
}

void MenuBar::clearApplicationHandlers() {
    mApplication = Context();
}

bool MenuBar::hasMenuHandler(QWidget* window, const QString& name) const {
    if (window) {
        const auto entry = mWindows.find(window);
        if (entry != mWindows.end() && entry->second.handlers.count(name))
            return true;
    }
    return mApplication.handlers.count(name) != 0;
}

void MenuBar::updateEnabledStates() {
    // An enabling step that opens a dialog must not start another round.
    if (mUpdating)
        return;
    mUpdating = true;
    QWidget* const front = frontWindow();
    for (std::int32_t i = 0; i < Count(); ++i)
        autoEnable(*Item(i), front);
    // Copies: a step may bind handlers or steps while it runs.
    if (const auto step = mApplication.enableMenuItems)
        RunGuarded(step);
    if (front) {
        const auto entry = mWindows.find(front);
        if (entry != mWindows.end())
            if (const auto step = entry->second.enableMenuItems)
                RunGuarded(step);
    }
    mUpdating = false;
}

bool MenuBar::choose(const MenuItem& item) {
    bool handled = false;
    RunGuarded([&] {
        QWidget* const front = frontWindow();
        const QString name = item.Name();
        const std::int32_t index = item.Index();
        if (front) {
            const auto entry = mWindows.find(front);
            if (entry != mWindows.end()) {
                const auto bound = entry->second.handlers.find(name);
                if (bound != entry->second.handlers.end()) {
                    // A copy: the handler may close its window, which drops its handlers.
                    const SetHandler handler = bound->second;
                    if (handler(index)) {
                        handled = true;
                        return;
                    }
                }
            }
        }
        const auto bound = mApplication.handlers.find(name);
        if (bound != mApplication.handlers.end()) {
            const SetHandler handler = bound->second;
            if (handler(index)) {
                handled = true;
                return;
            }
        }
        if (item.kind() == Kind::Quit) {
            ApplicationQuitter::current().quit(0);
            handled = true;
        }
    });
    return handled;
}

QWidget* MenuBar::frontWindow() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // No window has the focus (none was given it, or the desktop has no window manager): the
    // frontmost visible window of the application's window list is the one the menus serve.
    for (int i = 0; i < WindowList::count(); ++i) {
        if (Window* window = WindowList::at(i); window && window->isVisible())
            return window;
    }
    return nullptr;
}

std::vector<QWidget*> MenuBar::menuWidgets() {
    std::erase_if(mMenuBars, [](const QPointer<QMenuBar>& bar) { return bar.isNull(); });
    std::vector<QWidget*> widgets;
    for (const QPointer<QMenuBar>& bar : mMenuBars)
        widgets.push_back(bar.data());
    return widgets;
}

void MenuBar::adopt(MenuItem& item) {
    if (mAdopted.insert(&item).second) {
        const MenuItem* const chosen = &item;
        QObject::connect(item.action(), &QAction::triggered, mReceiver.get(),
                         [this, chosen] { choose(*chosen); });
    }
    for (std::int32_t i = 0; i < item.Count(); ++i)
        adopt(*item.Item(i));
}

void MenuBar::watch(QMenu* menu) {
    QObject::connect(menu, &QMenu::aboutToShow, mReceiver.get(), [this] { updateEnabledStates(); });
}

void MenuBar::removeMenuHandlers(QWidget* window) {
    mWindows.erase(window);
}

MenuBar::Context& MenuBar::windowContext(QWidget* window) {
    const auto entry = mWindows.find(window);
    if (entry != mWindows.end())
        return entry->second;
    QObject::connect(window, &QObject::destroyed, mReceiver.get(),
                     [this, window] { mWindows.erase(window); });
    return mWindows[window];
}

void MenuBar::autoEnable(MenuItem& item, QWidget* front) {
    if (item.isSeparator())
        return;
    if (item.Count() == 0) {
        // Leaves with AutoEnable off wait for an enabling step; the quit item is always handled.
        const bool handled = item.kind() == Kind::Quit || hasMenuHandler(front, item.Name());
        item.setEnabled(item.AutoEnable() && handled);
        return;
    }
    bool memberEnabled = false;
    for (std::int32_t i = 0; i < item.Count(); ++i) {
        const MenuItemPtr member = item.Item(i);
        autoEnable(*member, front);
        memberEnabled = memberEnabled || (!member->isSeparator() && member->Enabled());
    }
    // Items with AutoEnable off keep the state the program gave them. A menu title that follows
    // AutoEnable always opens (a disabled title could not open to bring its items up to date); a
    // submenu that follows it opens while it has something to choose.
    if (!item.AutoEnable())
        return;
    if (item.parent() == this)
        item.setEnabled(true);
    else
        item.setEnabled(memberEnabled || hasMenuHandler(front, item.Name()));
}

bool MenuBar::shortcutKey(int key, Qt::KeyboardModifiers modifiers) const {
    if (isModifierKey(key))
        return false;
    // With Ctrl, Alt or Meta a key may be a shortcut in any keyboard layout; without them, only when
    // an item has exactly that shortcut.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key)));
    std::function<bool(const MenuItem&)> holds = [&](const MenuItem& parent) {
        for (std::int32_t i = 0; i < parent.Count(); ++i) {
            const MenuItemPtr child = parent.Item(i);
            if (child->action()->shortcut() == pressed || holds(*child))
                return true;
        }
        return false;
    };
    return holds(*this);
}
