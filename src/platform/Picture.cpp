/*
 * Keeps a picture's image as straight-alpha ARGB32 with see-through pixels stored as see-through
 * white, and turns it into what drawing the picture puts down. Drawing into a picture goes through
 * surface() or drawPicture(): the image is painted in premultiplied form, then stored() brings it
 * back to the kept form. drawable() applies the Transparent flag and the mask pixel by pixel in
 * premultiplied values, while composed() turns the mask into a plain alpha channel instead.
 */
#include "platform/Picture.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace {

constexpr QRgb kSeeThroughWhite = 0x00ffffff;

// Stores image as this class keeps the pictures it draws into: straight alpha, every fully
// see-through pixel as see-through white, so that readers that drop the alpha still see white.
QImage stored(const QImage& image) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Opaque white 0xffffffff also becomes 0x00ffffff, which is the same colour when laid
            // over white.
            if (qAlpha(line[x]) == 0 || line[x] == 0xffffffff)
                line[x] = kSeeThroughWhite;
        }
    }
    return result;
}

// c × opacity / 255, rounded.
int scaled(int c, int opacity) {
    // Adding 127, about half of 255, makes the division round to the nearest value: c 200 at
    // opacity 128 gives 25727 / 255 = 100, and 200 × 128 / 255 is 100.39.
    return (c * opacity + 127) / 255;
}

} // namespace

// A depth under 32 gets RGB32, which has no alpha channel.
Picture::Picture(int width, int height, int depth)
    : mImage(width, height, depth >= 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32) {
    mImage.fill(Qt::white);
}

// Rounded up so the image covers every point: 11 points at ratio 1.5 gives 17 image pixels.
Picture::Picture(int width, int height, int depth, qreal pixelRatio)
    : mImage(static_cast<int>(std::ceil(width * pixelRatio)),
             static_cast<int>(std::ceil(height * pixelRatio)),
             depth >= 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32) {
    mImage.setDevicePixelRatio(pixelRatio);
    mImage.fill(Qt::white);
}

int Picture::width() const {
    // Rounded back to points: 17 pixels at ratio 1.5 gives 11.33, so 11.
    return static_cast<int>(std::lround(mImage.width() / mImage.devicePixelRatio()));
}

int Picture::height() const {
    return static_cast<int>(std::lround(mImage.height() / mImage.devicePixelRatio()));
}

std::shared_ptr<Picture> Picture::mask(bool create) {
    if (!mMask && create) {
        // Pixel for pixel with the picture, whatever its pixel ratio.
        mMask = std::make_shared<Picture>(mImage.width(), mImage.height(), 32);
        // The mask takes the same ratio, so its size in points matches the picture's.
        mMask->image().setDevicePixelRatio(mImage.devicePixelRatio());
        mMask->image().fill(Qt::black);
    }
    return mMask;
}

void Picture::fill(const QColor& colour) {
    mImage.fill(colour);
}

void Picture::drawPicture(const Picture& source, double x, double y) {
    const QImage& from = source.image();
    const qreal ratio = from.devicePixelRatio();
    // The whole source at its size in points: 30 × 20 image pixels at ratio 2 give 15 × 10 points.
    drawPicture(source, x, y, from.width() / ratio, from.height() / ratio, 0, 0, from.width() / ratio,
                from.height() / ratio);
}

void Picture::drawPicture(const Picture& source, double x, double y, double width, double height,
                          double sourceX, double sourceY, double sourceWidth, double sourceHeight) {
    const qreal sourceRatio = source.image().devicePixelRatio();
    // Premultiplied while painting: the exact blending that the mask and veil numbers rely on.
    QImage work = surface().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // Scoped so that the painter has ended before work is stored back.
        QPainter painter(&work);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The source rectangle is given in points, so it is multiplied by the source's ratio to
        // reach its image pixels.
        painter.drawImage(QRectF(x, y, width, height), source.drawable(),
                          QRectF(sourceX * sourceRatio, sourceY * sourceRatio, sourceWidth * sourceRatio,
                                 sourceHeight * sourceRatio));
    }
    mImage = stored(work);
}

QImage& Picture::surface() {
    // Normalised before painting, so that white under new strokes is already see-through white.
    mImage = stored(mImage);
    return mImage;
}

QImage Picture::drawable() const {
    QImage result = mImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage mask;
    if (mMask) {
        mask = mMask->image();
        if (mask.size() != result.size())
            mask = mask.scaled(result.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        mask = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* maskLine = mask.isNull() ? nullptr : reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            int a = qAlpha(pixel);
            int r = qRed(pixel);
            int g = qGreen(pixel);
            int b = qBlue(pixel);
            if (!mTransparent) {
                // Laid over white: opaque.
                r += 255 - a;
                g += 255 - a;
                b += 255 - a;
                a = 255;
            } else if (r == a && g == a && b == a) {
                // White (at any opacity) is left out.
                line[x] = 0;
                continue;
            }
            if (maskLine) {
                const QRgb m = maskLine[x];
                // The mask pixel is also laid over white before its grey level is taken: an opaque
                // black mask gives opacity 255 and leaves the pixel unchanged, and grey 128 gives
                // opacity 127, so r 200 becomes 100.
                const int white = 255 - qAlpha(m);
                const int grey = qGray(qRed(m) + white, qGreen(m) + white, qBlue(m) + white);
                const int opacity = 255 - grey;
                // Scaling all four channels by one factor keeps the values premultiplied.
                r = scaled(r, opacity);
                g = scaled(g, opacity);
                b = scaled(b, opacity);
                a = scaled(a, opacity);
            }
            line[x] = qRgba(r, g, b, a);
        }
    }
    return result;
}

QImage Picture::composed() const {
    if (!mMask)
        return mImage;
    QImage result = mImage.convertToFormat(QImage::Format_ARGB32);
    // The mask's grey level becomes the alpha value 255 − grey, after the mask is scaled to the
    // image's size in pixels.
    const QImage alpha = mMask->image().scaled(result.size()).convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const uchar* maskLine = alpha.constScanLine(y);
        for (int x = 0; x < result.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 255 - maskLine[x]);
    }
    return result;
}

QByteArray Picture::toJpeg(int quality) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The array stays empty when encoding fails.
    if (!mImage.save(&buffer, "JPEG", quality))
        return {};
    return bytes;
}

std::shared_ptr<Picture> Picture::fromFile(const QString& path) {
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(std::move(image));
}

std::shared_ptr<Picture> Picture::fromBytes(const QByteArray& bytes) {
    QImage image;
    if (!image.loadFromData(bytes))
        return nullptr;
    return std::make_shared<Picture>(std::move(image));
}
