#pragma once

#include "platform/Object.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// A bitmap picture with an optional mask (white = transparent, black = opaque), shared by reference.
class Picture : public Object {
public:
    Picture(int width, int height, int depth = 32);
    explicit Picture(QImage image) : mImage(std::move(image)) {}

    int width() const { return mImage.width(); }
    int height() const { return mImage.height(); }
    int depth() const { return mImage.depth(); }
    const QImage& image() const { return mImage; }
    QImage& image() { return mImage; }

    // The mask; with create, a new all-opaque mask is made when there is none.
    std::shared_ptr<Picture> mask(bool create = false);
    void setMask(std::shared_ptr<Picture> mask) { mMask = std::move(mask); }

    // The picture with its mask applied as alpha.
    QImage composed() const;
    // JPEG bytes of the picture, encoded in memory; empty when the encoder fails.
    QByteArray toJpeg(int quality = 90) const;

    // The picture in a file, or nil when the file holds no picture Qt can read.
    static std::shared_ptr<Picture> fromFile(const QString& path);
    static std::shared_ptr<Picture> fromBytes(const QByteArray& bytes);

private:
    QImage mImage;
    std::shared_ptr<Picture> mMask;
};

using PicturePtr = std::shared_ptr<Picture>;
