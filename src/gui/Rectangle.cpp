/*
 * Paints a filled rectangle inside a border of its own width, and lets mouse presses pass to
 * whatever lies below.
 */
#include "gui/Rectangle.h"

#include "platform/UnhandledExceptionHandler.h"

#include <QPainter>
#include <algorithm>

Rectangle::Rectangle(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Rectangle::setFillColor(const QColor& color) {
    mFillColor = color;
    update();
}

void Rectangle::setBorderColor(const QColor& color) {
    mBorderColor = color;
    update();
}

void Rectangle::setBorderWidth(int width) {
    mBorderWidth = std::max(0, width);
    update();
}

void Rectangle::Event_Open() {
    Q_EMIT Open();
}

void Rectangle::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QWidget::showEvent(event);
}

void Rectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With a border, the whole area is painted in the border colour first, and the fill is then
    // painted over the inset part.
    painter.fillRect(rect(), mBorderWidth > 0 ? mBorderColor : mFillColor);
    // The border lies inside the rectangle, so a wide border never reaches past the control.
    const int inset = std::min({mBorderWidth, width() / 2, height() / 2});
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    if (inner.isValid())
        painter.fillRect(inner, mFillColor);
}
