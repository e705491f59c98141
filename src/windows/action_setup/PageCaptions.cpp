/*
 * Gives the action sheet's static texts and bevel buttons their captions at the moment each opens.
 * Every helper looks its controls up on the sheet by name and connects their Open signal with
 * context as receiver, so the connection is dropped when context is destroyed. Each setter runs
 * through RunGuarded.
 */
#include "windows/action_setup/PageCaptions.h"

#include "foundation/Locales.h"
#include "gui/BevelButton.h"
#include "platform/StaticText.h"
#include "platform/UnhandledExceptionHandler.h"
#include "windows/action_setup/ActionSetupWindow.h"

namespace {
// Runs set when the control opens, at the event loop's boundary as every handler of the sheet.
template <typename Control, typename Setter> void whenOpen(Control* control, QObject* context, Setter set) {
    // The setter is copied into the connection, which keeps it as long as the connection lasts.
    QObject::connect(control, &Control::Open, context, [set] { RunGuarded(set); });
}
} // namespace

namespace PageCaptions {
void labels(ActionSetupWindow& sheet, QObject* context,
            std::initializer_list<std::pair<const char*, const char*>> labels) {
    for (const auto& [name, key] : labels) {
        StaticText* label = sheet.control<StaticText>(QString::fromLatin1(name));
        // Converted once; the lookup itself runs at every open.
        const QString text = QString::fromUtf8(key);
        whenOpen(label, context, [label, text] { label->setText(Locales::localizedString(text)); });
    }
}

void emptyLabels(ActionSetupWindow& sheet, QObject* context, std::initializer_list<const char*> labels) {
    for (const char* name : labels) {
        StaticText* label = sheet.control<StaticText>(QString::fromLatin1(name));
        whenOpen(label, context, [label] { label->clear(); });
    }
}

void selectButtons(ActionSetupWindow& sheet, QObject* context, std::initializer_list<const char*> buttons) {
    for (const char* name : buttons) {
        BevelButton* button = sheet.control<BevelButton>(QString::fromLatin1(name));
        whenOpen(button, context,
                 [button] { button->setCaption(Locales::localizedAction(QStringLiteral("Select"))); });
    }
}
} // namespace PageCaptions
