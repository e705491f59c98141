/*
 * Binds the timer window's menu commands to the application's menu bar and takes the keys its
 * controls leave to it. addHandlers registers each handler under the window, runs it through
 * RunGuarded, keeps a weak reference to the bar in mBar, and registers enableItems as the window's
 * enabling step. The destructor removes the window's handlers from that bar if the bar still
 * exists. Item lookups ask the current host for its menu bar each time, so they give nil while
 * there is none.
 */
#include "windows/timer/TimerWindowMenus.h"

#include "controls/EditTimersEvents.h"
#include "controls/TextEditInterface.h"
#include "gui/MenuBar.h"
#include "gui/MenuItem.h"
#include "gui/Window.h"
#include "platform/UnhandledExceptionHandler.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/timer/TimerEventLog.h"
#include "windows/timer/TimerWindowCommands.h"
#include "windows/timer/TimerWindowDocument.h"

#include <QKeyEvent>
#include <functional>
#include <iterator>

TimerWindowMenus::TimerWindowMenus(Window& window, TimerWindowCommands& commands, TimerEventLog& log,
                                   TimerWindowDocument& document)
    : mWindow(window), mCommands(commands), mLog(log), mDocument(document) {}

// Handlers hold this object and its references as raw pointers, so they are removed here; when the
// bar has already gone, lock gives nil and there is nothing to remove.
TimerWindowMenus::~TimerWindowMenus() {
    if (const std::shared_ptr<MenuBar> bar = mBar.lock())
        bar->removeMenuHandlers(&mWindow);
}

MenuItemPtr TimerWindowMenus::menuItem(const QString& name, std::int32_t index) const {
    const std::shared_ptr<MenuBar> bar = TimerWindowHost::current().menuBar();
    if (!bar)
        return nullptr;
    // A negative index, such as the default -1, looks the item up by name alone; any other index
    // picks that member of an item set.
    return index < 0 ? bar->Lookup(name) : bar->Lookup(name, index);
}

void TimerWindowMenus::addHandlers() {
    const std::shared_ptr<MenuBar> bar = TimerWindowHost::current().menuBar();
    // With no menu bar nothing is bound and mBar stays empty, so the destructor then removes
    // nothing.
    if (!bar)
        return;
    mBar = bar;
    Window* window = &mWindow;
    TimerWindowCommands* commands = &mCommands;
    // The wrapper copies handler into the bar's handler; result starts true, so a handler that
    // does not get to return still leaves the command counted as handled.
    auto on = [&](const QString& name, std::function<bool()> handler) {
        bar->addMenuHandler(window, name, MenuBar::Handler([handler] {
                                bool result = true;
                                RunGuarded([&] { result = handler(); });
                                return result;
                            }));
    };
    auto onSet = [&](const QString& name, std::function<bool(std::int32_t)> handler) {
        bar->addMenuHandler(window, name, MenuBar::SetHandler([handler](std::int32_t index) {
                                bool result = true;
                                RunGuarded([&] { result = handler(index); });
                                return result;
                            }));
    };
    // A command that always counts as handled.
    auto run = [&](const QString& name, std::function<void()> command) {
        on(name, [command] {
            command();
            return true;
        });
    };
    // The item is the set member the user picked, and its text is the font name; an exception in
    // the lookup or the change is dropped and the command still counts as handled.
    onSet("MenuFontItem", [this, commands](std::int32_t index) {
        try {
            const MenuItemPtr item = menuItem("MenuFontItem", index);
            if (TextEditInterface* text = commands->textTarget(); text && item)
                text->TE_Font(item->Text());
        } catch (const std::exception&) {
        }
        return true;
    });
    run("FormatTextColor", [commands] {
        if (TextEditInterface* text = commands->textTarget())
            text->TE_Color();
    });
    onSet("MENUStyle", [commands](std::int32_t index) {
        // The Style menu's members in order: Plain, Bold, Underline, Italic.
        static constexpr void (TextEditInterface::*kStyles[])() = {
            &TextEditInterface::TE_StylePlain, &TextEditInterface::TE_StyleBold,
            &TextEditInterface::TE_StyleUnderline, &TextEditInterface::TE_StyleItalic};
        TextEditInterface* text = commands->textTarget();
        // An index outside the four styles, or no text target, does nothing but still reports the
        // command handled.
        if (text && index >= 0 && index < static_cast<std::int32_t>(std::size(kStyles)))
            (text->*kStyles[index])();
        return true;
    });
    // The Edit commands are bound by the window itself, to the same bar and between the Format
    // commands.
    window->addEditMenuHandlers(*bar);
    onSet("MenuSizeArr", [this, commands](std::int32_t index) {
        const MenuItemPtr item = menuItem("MenuSizeArr", index);
        if (TextEditInterface* text = commands->textTarget(); text && item)
            text->TE_Size(static_cast<std::int32_t>(item->Text().toDouble()));
        return true;
    });
    run("ControlsStart", [commands] { commands->TimerService_StartStop(); });
    run("ControlsReset", [commands] { commands->TimerService_Reset(); });
    // The layout is taken from the window's commands when the command runs, not when it was bound.
    run("FileSave", [this] { mDocument.save(mCommands.layout()); });
    run("FilePageSetup", [this] { mLog.pageSetup(); });
    run("FilePrint", [this] { mLog.print(); });
    run("ControlsLog", [this] { mLog.logStatus(mCommands.shownTimer()); });
    run("FileExportLog", [this] { mLog.exportLog(); });
    run("WindowMenuIconize", [commands] { commands->MainWD_Iconize(); });
    run("WindowMenuMinimize", [window] { window->Minimize(); });
    run("WindowMenuKioskMode", [commands] { commands->TMCNT_FullScreenMode(); });
    run("FileSaveAs", [this] { mDocument.saveAs(mCommands.layout()); });
    bar->setEnableMenuItems(window, [this] { RunGuarded([this] { enableItems(); }); });
}

void TimerWindowMenus::enableItems() {
    if (const std::shared_ptr<MenuBar> bar = TimerWindowHost::current().menuBar())
        mWindow.enableEditMenuItems(*bar);
    // While the log is read-only (the timer on show is locked) only what leaves it unchanged.
    const bool writable = mWindow.editTargetWritable();
    for (const char* name : {"FormatFont", "FormatStyle", "FormatTextSize", "FormatTextColor"}) {
        if (const MenuItemPtr item = menuItem(name))
            item->setEnabled(writable);
    }
    // Start and Reset need a timer on show and a page other than 3; Log needs only a timer on
    // show.
    const bool running = mCommands.shownTimer() && mCommands.shownPage() != 3;
    for (const char* name : {"ControlsStart", "ControlsReset"}) {
        if (const MenuItemPtr item = menuItem(name))
            item->setEnabled(running);
    }
    if (const MenuItemPtr item = menuItem("ControlsLog"))
        item->setEnabled(mCommands.shownTimer() != nullptr);
}

bool TimerWindowMenus::keyDown(QKeyEvent* event) {
    // Tab or Shift-Tab that the focused field left to the window.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && mCommands.tabIntoLog())
        return true;
    // Space without a timer on show is left to others as well.
    if (event->key() == Qt::Key_Space && mCommands.shownTimer()) {
        mCommands.TimerService_StartStop();
        return true;
    }
    return false;
}
