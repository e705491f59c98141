/*
 * Shows a Qt tool button as the bevel button: setting the caption or icon recomputes how it lays
 * out, each click raises Action, and each show event runs open() under RunGuarded before Qt's own
 * show handling.
 */
#include "gui/BevelButton.h"

#include "platform/UnhandledExceptionHandler.h"

#include <QPixmap>

BevelButton::BevelButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(false);
    updateStyle();
    connect(this, &QToolButton::clicked, this, [this] { Q_EMIT Action(); });
}

void BevelButton::setCaption(const QString& caption) {
    setText(caption);
    updateStyle();
}

void BevelButton::setIconImage(const QImage& image) {
    if (image.isNull()) {
        setIcon(QIcon());
    } else {
        const QPixmap pixmap = QPixmap::fromImage(image);
        setIcon(QIcon(pixmap));
        setIconSize(pixmap.deviceIndependentSize().toSize());
    }
    updateStyle();
}

void BevelButton::updateStyle() {
    // The icon decides the layout: without one the button shows text only, even if the caption is
    // empty; with one it shows the icon alone or beside the caption.
    if (icon().isNull())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (text().isEmpty())
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    else
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void BevelButton::Event_Open() {
    Q_EMIT Open();
}

void BevelButton::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QToolButton::showEvent(event);
}
