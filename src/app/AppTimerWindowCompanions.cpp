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

void AppTimerWindowCompanions::ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent) {
    ActionSetupEntryPoint(editor, parent, parent);
}

void AppTimerWindowCompanions::ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent,
                                                     Window* container) {
    if (actionSetup)
        actionSetup(editor, parent, container);
}
