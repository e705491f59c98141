/*
 * Builds the settings toolbar's three toggle buttons, General, Updates and Protection, in that
 * order. Their names are the ones the preferences window maps to page indexes, and General starts
 * pushed.
 */
#include "windows/preferences/ToolbarSettings.h"

#include "gui/ToolButton.h"

ToolbarSettings::ToolbarSettings(QWidget* parent) : Toolbar(parent) {
    Constructor();
}

void ToolbarSettings::Constructor() {
    struct Item {
        const char* name;
        const char* caption;
        // Points at the member that keeps the created button, so the loop fills all three members.
        ToolButton** property;
    };
    for (const Item& item : {Item{"ToolItemGeneral", "General", &ToolItemGeneral},
                             Item{"ToolItemUpdates", "Updates", &ToolItemUpdates},
                             Item{"ToolItemProtection", "Protection", &ToolItemProtection}}) {
        auto* button = new ToolButton(this);
        button->setName(QString::fromLatin1(item.name));
        button->setStyle(ToolButton::ToggleButton);
        button->setEnabled(true);
        // Only General starts pushed, matching page 0.
        button->setPushed(item.property == &ToolItemGeneral);
        button->setCaption(QString::fromLatin1(item.caption));
        button->setHelpTag(QString());
        Append(button);
        *item.property = button;
    }
}
