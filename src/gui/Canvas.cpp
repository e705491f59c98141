#include "gui/Canvas.h"

#include "gui/BundlePicture.h"
#include "gui/Graphics.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
QPoint pointOf(const QMouseEvent* event) {
    // Whole points, rounded down, so that a position just left of or above the control is negative.
    const QPointF at = event->position();
    return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}
} // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent) {}

void Canvas::setBackdrop(PicturePtr picture) {
    mBackdrop = std::move(picture);
    // A backdrop set by the paint hook shows at the next paint that something else asks for; asking
    // for one here would repaint without end.
    if (!mPainting)
        update();
}

void Canvas::drawOnSurface(PicturePtr picture, int x, int y) {
    if (!picture)
        return;
    mOverlays.push_back({std::move(picture), x, y});
    repaint();
}

void Canvas::Refresh() {
    mOverlays.clear();
    repaint();
}

qreal Canvas::pixelRatio() const {
    return devicePixelRatioF();
}

PicturePtr Canvas::newPicture(int width, int height) const {
    return std::make_shared<Picture>(width, height, 32, pixelRatio());
}

PicturePtr Canvas::bundlePicture(const QString& name, const QString& type) const {
    return BundlePicture::load(name, type, size(), pixelRatio());
}

void Canvas::Event_Open() {
    Q_EMIT Open();
}

bool Canvas::Event_MouseDown(int x, int y) {
    return onMouseDown ? onMouseDown(x, y) : false;
}

void Canvas::Event_MouseDrag(int x, int y) {
    Q_EMIT MouseDrag(x, y);
}

void Canvas::Event_MouseUp(int x, int y) {
    Q_EMIT MouseUp(x, y);
}

void Canvas::Event_Paint(Graphics& g) {
    Q_EMIT Paint(g);
}

void Canvas::showEvent(QShowEvent* event) {
    // A control opens before it is first drawn, whether or not its window opened it explicitly.
    RunGuarded([this] { open(); });
    QWidget::showEvent(event);
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Graphics g(painter, width(), height());
    mPainting = true;
    RunGuarded([&] {
        if (const PicturePtr backdrop = mBackdrop)
            g.drawPicture(*backdrop, 0, 0);
        Event_Paint(g);
        for (const Overlay& overlay : mOverlays)
            g.drawPicture(*overlay.picture, overlay.x, overlay.y);
    });
    mPainting = false;
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    // The press is the control's either way: it never reaches the window behind it.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = pointOf(event);
    mCaptured = false;
    RunGuarded([&] { mCaptured = Event_MouseDown(at.x(), at.y()); });
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!mCaptured)
        return;
    const QPoint at = pointOf(event);
    RunGuarded([&] { Event_MouseDrag(at.x(), at.y()); });
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !mCaptured)
        return;
    mCaptured = false;
    const QPoint at = pointOf(event);
    RunGuarded([&] { Event_MouseUp(at.x(), at.y()); });
}
