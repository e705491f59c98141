#include "windows/timer/TimerWindowMenus.h"

#include "controls/EditTimersEvents.h"
#include "controls/TextEditInterface.h"
#include "gui/MenuBar.h"
#include "gui/MenuItem.h"
#include "platform/UnhandledExceptionHandler.h"
#include "ui_MainWindow.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/timer/MainWindow.h"

#include <QKeyEvent>
#include <functional>
#include <iterator>

TimerWindowMenus::TimerWindowMenus(MainWindow& window, Ui::MainWindow& ui) : mWindow(window), ui(ui) {}

MenuItemPtr TimerWindowMenus::menuItem(const QString& name, std::int32_t index) const {
    const std::shared_ptr<MenuBar> bar = TimerWindowHost::current().menuBar();
    if (!bar)
        return nullptr;
    return index < 0 ? bar->Lookup(name) : bar->Lookup(name, index);
}

void TimerWindowMenus::addHandlers() {
    const std::shared_ptr<MenuBar> bar = TimerWindowHost::current().menuBar();
    if (!bar)
        return;
    MainWindow* window = &mWindow;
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
    onSet("MenuFontItem", [this, window](std::int32_t index) {
        try {
            const MenuItemPtr item = menuItem("MenuFontItem", index);
            if (TextEditInterface* text = window->textTarget(); text && item)
                text->TE_Font(item->Text());
        } catch (const std::exception&) {
        }
        return true;
    });
    run("FormatTextColor", [window] {
        if (TextEditInterface* text = window->textTarget())
            text->TE_Color();
    });
    onSet("MENUStyle", [window](std::int32_t index) {
        // The Style menu's members in order: Plain, Bold, Underline, Italic.
        static constexpr void (TextEditInterface::*kStyles[])() = {
            &TextEditInterface::TE_StylePlain, &TextEditInterface::TE_StyleBold,
            &TextEditInterface::TE_StyleUnderline, &TextEditInterface::TE_StyleItalic};
        TextEditInterface* text = window->textTarget();
        if (text && index >= 0 && index < static_cast<std::int32_t>(std::size(kStyles)))
            (text->*kStyles[index])();
        return true;
    });
    window->addEditMenuHandlers(*bar);
    onSet("MenuSizeArr", [this, window](std::int32_t index) {
        const MenuItemPtr item = menuItem("MenuSizeArr", index);
        if (TextEditInterface* text = window->textTarget(); text && item)
            text->TE_Size(static_cast<std::int32_t>(item->Text().toDouble()));
        return true;
    });
    run("ControlsStart", [window] { window->TimerService_StartStop(); });
    run("ControlsReset", [window] { window->TimerService_Reset(); });
    on("FileSave", [window] { return window->_FileSave_Action(); });
    on("FilePageSetup", [window] { return window->_FilePageSetup_Action(); });
    on("FilePrint", [window] { return window->_FilePrint_Action(); });
    on("ControlsLog", [window] { return window->_ControlsLog_Action(); });
    on("FileExportLog", [window] { return window->_FileExportLog_Action(); });
    run("WindowMenuIconize", [window] { window->MainWD_Iconize(); });
    run("WindowMenuMinimize", [window] { window->Minimize(); });
    run("WindowMenuKioskMode", [window] { window->TMCNT_FullScreenMode(); });
    on("FileSaveAs", [window] { return window->_FileSaveAs_Action(); });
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
    const bool running = mWindow.shownTimer() && mWindow.shownPage() != 3;
    for (const char* name : {"ControlsStart", "ControlsReset"}) {
        if (const MenuItemPtr item = menuItem(name))
            item->setEnabled(running);
    }
    if (const MenuItemPtr item = menuItem("ControlsLog"))
        item->setEnabled(mWindow.shownTimer() != nullptr);
}

bool TimerWindowMenus::tabIntoLog() {
    if (ui.EditDate->isVisible() || !ui.EditStored->isVisible())
        return false;
    ui.EditStored->setFocus(Qt::TabFocusReason);
    return true;
}

bool TimerWindowMenus::keyDown(QKeyEvent* event) {
    // Tab or Shift-Tab that the focused field left to the window.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && tabIntoLog())
        return true;
    if (event->key() == Qt::Key_Space && mWindow.shownTimer()) {
        mWindow.TimerService_StartStop();
        return true;
    }
    return false;
}
