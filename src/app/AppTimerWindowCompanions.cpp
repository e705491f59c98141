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
