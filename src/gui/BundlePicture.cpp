/*
 * Loads bundle pictures and renders SVG drawings into bitmaps: load finds the bundle resource,
 * sending drawn types to the name's .svg file and other types to Picture::fromFile, and both SVG
 * entry points hand a QSvgRenderer to render, which sizes and paints the image.
 */
#include "gui/BundlePicture.h"

#include "platform/Bundle.h"

#include <QFile>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cmath>

namespace {

PicturePtr render(QSvgRenderer& renderer, const QSize& size, qreal pixelRatio) {
    if (!renderer.isValid())
        return nullptr;
    // An empty size falls back to the drawing's own size; if that is empty too, the result is nil.
    const QSize points = size.isEmpty() ? renderer.defaultSize() : size;
    if (points.isEmpty())
        return nullptr;
    const qreal ratio = pixelRatio > 0 ? pixelRatio : 1.0;
    // Pixels round up so the whole drawing fits: 25×13 points at ratio 1.5 give ceil(37.5)=38 by
    // ceil(19.5)=20 pixels.
    QImage image(static_cast<int>(std::ceil(points.width() * ratio)),
                 static_cast<int>(std::ceil(points.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, image.width(), image.height()));
    }
    // The ratio makes the image draw at its size in points rather than in pixels.
    image.setDevicePixelRatio(ratio);
    return std::make_shared<Picture>(std::move(image));
}

} // namespace

bool BundlePicture::isDrawnType(const QString& type) {
    static const QStringList kTypes{QStringLiteral("pct"),  QStringLiteral("pict"), QStringLiteral("tif"),
                                    QStringLiteral("tiff"), QStringLiteral("png"),  QStringLiteral("svg")};
    return kTypes.contains(type, Qt::CaseInsensitive);
}

PicturePtr BundlePicture::load(const QString& name, const QString& type, const QSize& size, qreal pixelRatio,
                               const QString& subfolder) {
    const std::shared_ptr<Bundle> bundle = Bundle::main();
    if (!bundle || name.isEmpty())
        return nullptr;
    if (!isDrawnType(type)) {
        const FolderItemPtr file = bundle->resource(name, type, subfolder);
        return file ? Picture::fromFile(file->absolutePath()) : nullptr;
    }
    // Any drawn type, png included, looks up name.svg.
    const FolderItemPtr file = bundle->resource(name, QStringLiteral("svg"), subfolder);
    return file ? fromSvgFile(file->absolutePath(), size, pixelRatio) : nullptr;
}

PicturePtr BundlePicture::fromSvgFile(const QString& path, const QSize& size, qreal pixelRatio) {
    if (!QFile::exists(path))
        return nullptr;
    QSvgRenderer renderer(path);
    return render(renderer, size, pixelRatio);
}

PicturePtr BundlePicture::fromSvgData(const QByteArray& svg, const QSize& size, qreal pixelRatio) {
    QSvgRenderer renderer(svg);
    return render(renderer, size, pixelRatio);
}
