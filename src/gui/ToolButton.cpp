/*
 * A flat tool button with no focus and its text beside the icon, keeping the source image for
 * iconImage.
 */
#include "gui/ToolButton.h"

#include <QPixmap>

ToolButton::ToolButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void ToolButton::setIconImage(const QImage& image) {
    mIcon = image;
    if (image.isNull()) {
        setIcon(QIcon());
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    setIcon(QIcon(pixmap));
    // The device-independent size keeps a high-resolution image from being drawn larger than
    // intended.
    setIconSize(pixmap.deviceIndependentSize().toSize());
}
