/*
 * Applies the design's font properties to each widget below root that carries fontPixels.
 */
#include "gui/DesignFonts.h"

#include <QVariant>
#include <QWidget>

namespace DesignFonts {
void apply(QWidget* root) {
    if (!root)
        return;
    // findChildren searches recursively, so nested widgets are included, but root itself is not.
    const auto widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QVariant pixels = widget->property("fontPixels");
        if (!pixels.isValid())
            continue;
        QFont font = widget->font();
        font.setPixelSize(pixels.toInt());
        font.setBold(widget->property("fontBold").toBool());
        widget->setFont(font);
    }
}
} // namespace DesignFonts
