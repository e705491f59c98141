#include "platform/Picture.h"

#include <QBuffer>
#include <QImageReader>

Picture::Picture(int width, int height, int depth)
    : mImage(width, height, depth >= 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32) {
    mImage.fill(Qt::white);
}

std::shared_ptr<Picture> Picture::mask(bool create) {
    if (!mMask && create) {
        mMask = std::make_shared<Picture>(width(), height(), 32);
        mMask->image().fill(Qt::black);
    }
    return mMask;
}

QImage Picture::composed() const {
    if (!mMask)
        return mImage;
    QImage result = mImage.convertToFormat(QImage::Format_ARGB32);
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
