#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <memory>

// Pictures made in code for the control tests, and what a control shows.
namespace ControlPictures {

inline PicturePtr solid(int width, int height, const QColor& colour, qreal ratio = 1) {
    auto picture = std::make_shared<Picture>(width, height, 32, ratio);
    picture->fill(colour);
    return picture;
}

// A white picture of width × height with the rectangle filled with colour.
inline PicturePtr withRect(int width, int height, const QRect& rect, const QColor& colour, qreal ratio = 1) {
    PicturePtr picture = solid(width, height, Qt::white, ratio);
    QPainter painter(&picture->surface());
    painter.fillRect(rect, colour);
    return picture;
}

// The colour that a drawn picture puts down at the point (x, y), with its opacity as alpha.
inline QColor drawnAt(const Picture& picture, int x, int y) {
    const qreal ratio = picture.pixelRatio();
    return picture.drawable().pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

// The control drawn as it shows, over a transparent background, at the screen's pixel ratio.
inline QImage shown(QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The colour shown at the point (x, y).
inline QColor shownAt(const QImage& image, int x, int y) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

} // namespace ControlPictures
