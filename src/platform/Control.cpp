#include "platform/Control.h"

#include <QWidget>

void Control::open() {
    if (mOpened)
        return;
    mOpened = true;
    Event_Open();
}

void OpenControls(QWidget* root) {
    if (!root)
        return;
    for (QObject* child : root->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            OpenControls(widget);
    }
    // The root itself only when it is a control below a window, never the window being opened.
    if (auto* control = dynamic_cast<Control*>(root); control && !root->isWindow())
        control->open();
}
