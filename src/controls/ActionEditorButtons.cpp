/*
 * Gives the Done, Cancel and Test buttons that the action editors share their localised captions
 * each time they open, and supplies the idle Test caption on its own.
 */
#include "controls/ActionEditorButtons.h"

#include "foundation/Locales.h"
#include "gui/PushButton.h"

void ActionEditorButtons::captionOnOpen(PushButton* done, PushButton* cancel, PushButton* test) {
    struct Caption {
        PushButton* button;
        QString key;
    };
    for (const Caption& caption :
         {Caption{done, QStringLiteral("Done")}, Caption{cancel, QStringLiteral("Cancel")},
          Caption{test, QStringLiteral("Test")}}) {
        PushButton* button = caption.button;
        const QString key = caption.key;
        // Button and key are copied into the lambda, so the caption is looked up again at each
        // Open, long after the loop's temporary list is gone.
        QObject::connect(button, &PushButton::Open, button,
                         [button, key] { button->setCaption(Locales::localizedAction(key)); });
    }
}

QString ActionEditorButtons::testCaption() {
    return Locales::localizedAction(QStringLiteral("Test"));
}
