#include "app/AppTimerWindowCompanions.h"

#include "app/App.h"

void AppTimerWindowCompanions::ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent) {
    if (actionSetup)
        actionSetup(editor, parent);
}
