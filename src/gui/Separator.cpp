/*
 * A sunken line whose shape, horizontal or vertical, is chosen again from width against height at
 * each show and resize.
 */
#include "gui/Separator.h"

#include "platform/UnhandledExceptionHandler.h"

Separator::Separator(QWidget* parent) : QFrame(parent) {
    setFrameShadow(QFrame::Sunken);
    setFrameShape(QFrame::HLine);
    setFocusPolicy(Qt::NoFocus);
}

Qt::Orientation Separator::orientation() const {
    // A square counts as vertical, since only a width strictly greater than the height is
    // horizontal.
    return width() > height() ? Qt::Horizontal : Qt::Vertical;
}

void Separator::resizeEvent(QResizeEvent* event) {
    setFrameShape(orientation() == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    QFrame::resizeEvent(event);
}

void Separator::Event_Open() {
    Q_EMIT Open();
}

void Separator::showEvent(QShowEvent* event) {
    setFrameShape(orientation() == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    RunGuarded([this] { open(); });
    QFrame::showEvent(event);
}
