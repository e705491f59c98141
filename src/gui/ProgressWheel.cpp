/*
 * Draws a ring of Spokes lines that fade behind a bright phase spoke. A timer, running only
 * between show and hide events, advances the phase and repaints.
 */
#include "gui/ProgressWheel.h"

#include "platform/UnhandledExceptionHandler.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr int StepMilliseconds = 80;

} // namespace

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    mTimer.setInterval(StepMilliseconds);
    connect(&mTimer, &QTimer::timeout, this, [this] {
        // The phase wraps around; with 12 spokes it goes from 11 back to 0.
        mPhase = (mPhase + 1) % Spokes;
        update();
    });
}

void ProgressWheel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    // Sizes come from the shorter side so the wheel stays round. Spokes run from 45% of the radius
    // out to the edge.
    const qreal outer = side / 2.0;
    const qreal inner = outer * 0.45;
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidthF(qMax<qreal>(1.0, side / 9.0));
    pen.setCapStyle(Qt::RoundCap);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int spoke = 0; spoke < Spokes; ++spoke) {
        // The brightest spoke is the phase; the ones behind it fade out.
        const int behind = (mPhase - spoke + Spokes) % Spokes;
        QColor color = pen.color();
        // Alpha falls from 1.0 at the phase spoke to 0.2 for the spoke 11 behind, since 1 −
        // 0.8·11/11 = 0.2.
        color.setAlphaF(1.0 - 0.8 * behind / (Spokes - 1));
        pen.setColor(color);
        painter.setPen(pen);
        // Subtracting a quarter turn puts spoke 0 at the top. Spokes go clockwise because y grows
        // downward.
        const qreal angle = 2.0 * M_PI * spoke / Spokes - M_PI / 2.0;
        // Half the stroke is kept back so the round cap stays inside the widget.
        const qreal margin = pen.widthF() / 2.0;
        painter.drawLine(QPointF(qCos(angle) * inner, qSin(angle) * inner),
                         QPointF(qCos(angle) * (outer - margin), qSin(angle) * (outer - margin)));
    }
}

void ProgressWheel::Event_Open() {
    Q_EMIT Open();
}

void ProgressWheel::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QWidget::showEvent(event);
    // Starting the timer here and stopping it on hide makes isAnimating follow visibility.
    mTimer.start();
}

void ProgressWheel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    mTimer.stop();
}
