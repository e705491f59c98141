/*
 * Keeps a drawing colour and a font beside a borrowed QPainter and applies them only for the
 * length of each drawing call, saving and restoring the painter around it so the caller's pen,
 * brush and font survive. A font without a pixel size falls back to 13 pixels, at construction and
 * in setFont. Pictures are measured in points and turned into image pixels through the image's
 * device pixel ratio.
 */
#include "gui/Graphics.h"

#include "platform/Picture.h"

#include <QFontMetricsF>
#include <QPainter>

Graphics::Graphics(QPainter& painter, int width, int height)
    : mPainter(painter), mWidth(width), mHeight(height), mFont(painter.font()) {
    if (mFont.pixelSize() <= 0)
        mFont.setPixelSize(13);
}

void Graphics::setTextFont(const QString& family) {
    if (!family.isEmpty())
        mFont.setFamily(family);
}

// A fractional size is cut, so 12.7 gives 12 pixels; negative sizes also give 13.
void Graphics::setTextSize(double pixels) {
    // Size 0 keeps the default size, as a layout that sets none expects.
    mFont.setPixelSize(pixels > 0 ? static_cast<int>(pixels) : 13);
}

void Graphics::setBold(bool on) {
    mFont.setBold(on);
}

void Graphics::setItalic(bool on) {
    mFont.setItalic(on);
}

void Graphics::setUnderline(bool on) {
    mFont.setUnderline(on);
}

void Graphics::setFont(const QFont& font) {
    mFont = font;
    if (mFont.pixelSize() <= 0)
        mFont.setPixelSize(13);
}

void Graphics::fillRect(double x, double y, double width, double height) {
    mPainter.fillRect(QRectF(x, y, width, height), mForeColor);
}

void Graphics::drawRect(double x, double y, double width, double height) {
    mPainter.save();
    mPainter.setPen(mForeColor);
    mPainter.setBrush(Qt::NoBrush);
    // Inside the rectangle, as the framework frames it: the right and bottom lines lie on the last
    // pixel column and row.
    mPainter.drawRect(QRectF(x + 0.5, y + 0.5, width - 1, height - 1));
    mPainter.restore();
}

void Graphics::drawLine(double x1, double y1, double x2, double y2) {
    mPainter.save();
    mPainter.setPen(mForeColor);
    // Each end is shifted by half a pixel so that a one-pixel line lands on whole pixels instead
    // of straddling two.
    mPainter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    mPainter.restore();
}

void Graphics::drawString(const QString& text, double x, double y) {
    mPainter.save();
    mPainter.setPen(mForeColor);
    mPainter.setFont(mFont);
    mPainter.drawText(QPointF(x, y), text);
    mPainter.restore();
}

void Graphics::drawPicture(const Picture& picture, double x, double y) {
    const QImage& image = picture.image();
    const qreal ratio = image.devicePixelRatio();
    // Dividing by the ratio gives the size in points: a 200×100 image at ratio 2 draws as 100×50,
    // taken from its whole area.
    drawPicture(picture, x, y, image.width() / ratio, image.height() / ratio, 0, 0, image.width() / ratio,
                image.height() / ratio);
}

void Graphics::drawPicture(const Picture& picture, double x, double y, double width, double height,
                           double sourceX, double sourceY, double sourceWidth, double sourceHeight) {
    const qreal ratio = picture.image().devicePixelRatio();
    mPainter.save();
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle comes in points and is multiplied by the ratio to address image pixels;
    // for example, source x 10 at ratio 2 reads from pixel 20.
    mPainter.drawImage(QRectF(x, y, width, height), picture.drawable(),
                       QRectF(sourceX * ratio, sourceY * ratio, sourceWidth * ratio, sourceHeight * ratio));
    mPainter.restore();
}

double Graphics::stringWidth(const QString& text) const {
    return QFontMetricsF(mFont).horizontalAdvance(text);
}

double Graphics::textHeight() const {
    const QFontMetricsF metrics(mFont);
    return metrics.ascent() + metrics.descent();
}

double Graphics::textAscent() const {
    return QFontMetricsF(mFont).ascent();
}
