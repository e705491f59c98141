#pragma once

#include <QObject>
#include <initializer_list>
#include <utility>

class ActionSetupWindow;

// The captions that the address, mail, application and script pages set as their controls open.
namespace PageCaptions {
// Each static text (control name, key) shows its key looked up in the "localizable" table.
void labels(ActionSetupWindow& sheet, QObject* context,
            std::initializer_list<std::pair<const char*, const char*>> labels);
// Each name label starts empty: a page without a target shows no name.
void emptyLabels(ActionSetupWindow& sheet, QObject* context, std::initializer_list<const char*> labels);
// Each bevel button reads "Select" from the "actions" table.
void selectButtons(ActionSetupWindow& sheet, QObject* context, std::initializer_list<const char*> buttons);
} // namespace PageCaptions
