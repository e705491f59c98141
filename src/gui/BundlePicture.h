#pragma once

#include "platform/Picture.h"

#include <QByteArray>
#include <QSize>
#include <QString>

// Pictures of the application bundle. The system names a picture by name and type; every picture
// is our own SVG drawing, so the bitmap types "pct", "pict", "tif", "tiff" and "png" (and "svg")
// all mean "<name>.svg" in Resources. It is rendered at the size asked for, in points, with as many
// pixels per point as the screen's pixel ratio, so that it is crisp there.
class BundlePicture {
public:
    // The picture name.type of Bundle::main(), optionally inside subfolder, rendered at size
    // (the drawing's own size when size is empty); nil when the bundle, the file or a readable
    // drawing is missing. Other types are read as the bitmap file name.type.
    static PicturePtr load(const QString& name, const QString& type, const QSize& size, qreal pixelRatio,
                           const QString& subfolder = QString());

    // An SVG file or SVG text rendered the same way; nil when it holds no readable drawing.
    static PicturePtr fromSvgFile(const QString& path, const QSize& size, qreal pixelRatio);
    static PicturePtr fromSvgData(const QByteArray& svg, const QSize& size, qreal pixelRatio);

    // Whether type is one of the picture types drawn as SVG.
    static bool isDrawnType(const QString& type);
};
