#pragma once

#include "platform/Object.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QColor;

// A bitmap picture with an optional mask (white = transparent, black = opaque), shared by reference.
//
// Sizes are in points: a picture made for a screen of pixel ratio r holds r × r image pixels per
// point (the image carries r as its device pixel ratio), so it stays crisp on that screen.
//
// Colours follow the rule of the pictures this system draws with: a pixel's colour is the image
// pixel laid over white, so a see-through image pixel counts as white. The mask's grey level g gives
// a pixel the opacity (255 − g)/255, and with the Transparent flag set, white pixels are not drawn.
class Picture : public Object {
public:
    // A new white picture of width × height pixels.
    Picture(int width, int height, int depth = 32);
    // A new white picture of width × height points for a screen of the given pixel ratio.
    Picture(int width, int height, int depth, qreal pixelRatio);
    explicit Picture(QImage image) : mImage(std::move(image)) {}

    // Width and height in points (image pixels divided by the pixel ratio).
    int width() const;
    int height() const;
    int depth() const { return mImage.depth(); }
    qreal pixelRatio() const { return mImage.devicePixelRatio(); }
    const QImage& image() const { return mImage; }
    QImage& image() { return mImage; }

    // The mask; with create, a new all-opaque (black) mask is made when there is none.
    std::shared_ptr<Picture> mask(bool create = false);
    void setMask(std::shared_ptr<Picture> mask) { mMask = std::move(mask); }

    // White is not drawn when the picture is drawn somewhere (the framework's Transparent = 1).
    bool transparent() const { return mTransparent; }
    void setTransparent(bool on) { mTransparent = on; }

    // Fills the whole picture with colour (its mask is left alone).
    void fill(const QColor& colour);
    // Draws source into this picture with its top-left corner at (x, y) points, at its own size.
    void drawPicture(const Picture& source, double x, double y);
    // Draws the part (sourceX, sourceY, sourceWidth, sourceHeight) of source, in source's points,
    // scaled into the rectangle (x, y, width, height) of this picture.
    void drawPicture(const Picture& source, double x, double y, double width, double height, double sourceX,
                     double sourceY, double sourceWidth, double sourceHeight);

    // The image to paint into when drawing into the picture (text, shapes). White pixels become
    // see-through white, the same colour by the rule above, so that what is painted over them keeps
    // its soft edges when the picture is later drawn with Transparent.
    QImage& surface();
    // What drawing the picture puts down: the image (premultiplied alpha, the picture's pixel ratio)
    // with the mask's opacity applied, white left out when Transparent is set, otherwise every pixel
    // opaque over white.
    QImage drawable() const;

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
    bool mTransparent = false;
};

using PicturePtr = std::shared_ptr<Picture>;
