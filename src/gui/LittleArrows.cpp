/*
 * Builds two stacked auto-repeating tool buttons, up over down, and turns each button's clicked
 * signal into the control's Up or Down signal; showing the control runs the framework's open step,
 * which raises Open.
 */
#include "gui/LittleArrows.h"

#include "platform/UnhandledExceptionHandler.h"

#include <QApplication>
#include <QStyle>
#include <QToolButton>

namespace {

QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    // The same rhythm as the arrows of a spin box.
    const int interval = QApplication::style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate);
    const int delay = QApplication::style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold);
    // A style that gives no positive value leaves the button's own repeat timing in place.
    if (interval > 0)
        button->setAutoRepeatInterval(interval);
    if (delay > 0)
        button->setAutoRepeatDelay(delay);
    return button;
}

} // namespace

LittleArrows::LittleArrows(QWidget* parent)
    : QWidget(parent), mUp(makeArrow(Qt::UpArrow, this)), mDown(makeArrow(Qt::DownArrow, this)) {
    setFocusPolicy(Qt::NoFocus);
    connect(mUp, &QToolButton::clicked, this, [this] { Q_EMIT Up(); });
    connect(mDown, &QToolButton::clicked, this, [this] { Q_EMIT Down(); });
}

void LittleArrows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Integer halving gives any odd pixel to the down arrow: a height of 21 makes the up arrow 10
    // and the down arrow 11.
    const int upHeight = height() / 2;
    mUp->setGeometry(0, 0, width(), upHeight);
    mDown->setGeometry(0, upHeight, width(), height() - upHeight);
}

void LittleArrows::Event_Open() {
    Q_EMIT Open();
}

void LittleArrows::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QWidget::showEvent(event);
}
