/*
 * Opens the secondary windows a timer window asks for. The combined-action editor is a local
 * object that lives only for its EntryPoint call. The quit alert and the full-screen window are
 * shared instances, and each iconize request makes a new heap window. The action setup sheet is
 * whatever callback was placed in actionSetup.
 */
#include "app/AppTimerWindowCompanions.h"

#include "app/App.h"
#include "windows/secondary/ActionsComboWindow.h"
#include "windows/secondary/AlertQuitWindow.h"

void AppTimerWindowCompanions::ActionsComboEntryPoint(const DictionaryPtr& editor, Window* source) {
    ActionsComboWindow window;
    window.EntryPoint(editor, source);
}

void AppTimerWindowCompanions::AlertQuitDisplay(const DictionaryPtr& editor) {
    AlertQuitWindow::instance()->display(editor);
}

#include "windows/secondary/IconizeWnd.h"

void AppTimerWindowCompanions::Iconize(Window* owner, TimerServiceInterface* timer, std::int32_t x,
                                       std::int32_t y) {
    // The window deletes itself when it closes; closing it shows its timer window again.
    auto* window = new IconizeWnd();
    window->Constructor(owner, timer, x, y);
    window->Show();
}

bool AppTimerWindowCompanions::IsIconizedWindow(const Window* window) const {
    return dynamic_cast<const IconizeWnd*>(window) != nullptr;
}

#include "windows/secondary/FullScreenWindow.h"

void AppTimerWindowCompanions::FullScreenDisplay(TimerServiceInterface* timer) {
    // A null timer closes the full-screen window instead of opening one.
    if (!timer) {
        FullScreenWindow::closeOpenWindow();
        return;
    }
    FullScreenWindow::instance()->Display(timer);
}

void AppTimerWindowCompanions::FullScreenTimerStopped(TimerLabel* timer) {
    // Only an open full-screen window is told; when none is open the call does nothing.
    if (FullScreenWindow* window = FullScreenWindow::openWindowOrNull())
        window->TimerStopped(timer);
}

void AppTimerWindowCompanions::ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent) {
    // The two-argument form passes parent as the container as well.
    ActionSetupEntryPoint(editor, parent, parent);
}

void AppTimerWindowCompanions::ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent,
                                                     Window* container) {
    // Does nothing while no setup callback has been installed.
    if (actionSetup)
        actionSetup(editor, parent, container);
}
