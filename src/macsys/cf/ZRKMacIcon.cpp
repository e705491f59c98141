/*
 * Wraps one icon reference of the icon services together with the drawing settings used with it.
 * Each setter first gives back the held reference through Release. It then either takes its own
 * count on a given reference (Retain) or adopts the count that a lookup handed out (adopt).
 * Drawing goes through plot, which turns coordinates into a 16-bit rectangle. The picture
 * conversion draws once into a cached Picture, which Release and every changed setting drop.
 * libraryError carries the status of the latest icon-services call.
 */
#include "macsys/cf/ZRKMacIcon.h"

#include "macsys/IconServices.h"
#include "macsys/ZRK_LibMacFile.h"
#include "platform/RuntimeException.h"

#include <QPainter>

namespace {
// The code of a creator or type when the given one is not a four-character code.
QString fourCharacterCode(const QString& code, const QString& fallback) {
    // Only the length is checked: "APPL" is kept, while "APP" or an empty code falls back, so an
    // empty creator becomes "macs".
    return code.size() == 4 ? code : fallback;
}
} // namespace

ZRKMacIcon::~ZRKMacIcon() {
    // Gives back the held icon, if the services still know it, when the object goes.
    ZRKMacIcon::Release();
}

bool ZRKMacIcon::isValid() const {
    // A nonzero reference is also checked with the services, so one they no longer know counts as
    // no icon.
    return iconRef != 0 && IconServices::current().isValidIconRef(iconRef);
}

void ZRKMacIcon::defaultStatus() {
    Release();
}

void ZRKMacIcon::Constructor() {}

void ZRKMacIcon::Destructor() {
    Release();
}

void ZRKMacIcon::Release() {
    // An icon the services no longer know is not given back, and iconRef and the cached picture
    // stay as they are.
    if (!isValid())
        return;
    libraryError = IconServices::current().releaseIconRef(iconRef);
    iconRef = 0;
    icon = nullptr;
}

void ZRKMacIcon::Retain(std::int32_t ref) {
    if (isValid())
        Release();
    // Example: ref 0 or -5 sets kParamErr and holds nothing; ref 17 is acquired and kept only when
    // the services answer 0.
    if (ref < 1) {
        libraryError = ZRK_LibMacFile::kParamErr;
        iconRef = 0;
        return;
    }
    libraryError = IconServices::current().acquireIconRef(ref);
    if (libraryError == 0)
        iconRef = ref;
}

void ZRKMacIcon::setFromIconRef(std::int32_t ref) {
    Retain(ref);
}

void ZRKMacIcon::Constructor(std::int32_t ref) {
    setFromIconRef(ref);
}

void ZRKMacIcon::Constructor(const QString& creator, const QString& type) {
    setFromTypeCreator(creator, type);
}

void ZRKMacIcon::adopt(std::int32_t status, std::int32_t ref) {
    libraryError = status;
    // A failed lookup holds no reference, whatever ref contains.
    iconRef = status == 0 ? ref : 0;
}

void ZRKMacIcon::alignment(std::int16_t value) {
    // Each drawing setting drops the cached picture only when its value really changes, so the
    // next conversion draws anew; setting the same value keeps the picture.
    if (value == iconAlign)
        return;
    iconAlign = value;
    icon = nullptr;
}

void ZRKMacIcon::transform(std::int16_t value) {
    if (value == iconTransform)
        return;
    iconTransform = value;
    icon = nullptr;
}

void ZRKMacIcon::size(std::int32_t value) {
    if (value == iconSize)
        return;
    iconSize = value;
    icon = nullptr;
}

void ZRKMacIcon::background(std::int16_t value) {
    if (value == iconBackground)
        return;
    iconBackground = value;
    icon = nullptr;
}

void ZRKMacIcon::setFromTypeCreator(const QString& creator, const QString& type) {
    Release();
    std::int32_t ref = 0;
    const std::int32_t status =
        IconServices::current().getIconRef(fourCharacterCode(creator, QStringLiteral("macs")),
                                           fourCharacterCode(type, QStringLiteral("????")), ref);
    adopt(status, ref);
}

void ZRKMacIcon::setFromFile(const FolderItemPtr& item) {
    Release();
    if (!item || !item->exists()) {
        setFromTypeCreator({}, {});
        return;
    }
    // An item without a file-layer reference ends here with no icon held.
    if (!ZRK_LibMacFile::fsRef(*item))
        return;
    std::int32_t ref = 0;
    const std::int32_t status = IconServices::current().getIconRefFromFile(*item, ref);
    adopt(status, ref);
}

void ZRKMacIcon::setFromIcnsFile(const FolderItemPtr& item) {
    Release();
    if (!item || !ZRK_LibMacFile::fsRef(*item))
        return;
    std::int32_t ref = 0;
    const std::int32_t status = IconServices::current().getIconRefFromIconFile(*item, ref);
    if (status != 0) {
        // No icon in it: the icon of what it is instead.
        setFromTypeCreator({}, item->isDirectory() ? QStringLiteral("fldr") : QString());
        return;
    }
    adopt(status, ref);
}

void ZRKMacIcon::plot(QPainter* g, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    if (!g || !isValid())
        return;
    // The system rectangle holds 16-bit corners.
    const IconServices::Rect rect{static_cast<std::int16_t>(y), static_cast<std::int16_t>(x),
                                  static_cast<std::int16_t>(y + height - 1),
                                  static_cast<std::int16_t>(x + width - 1)};
    libraryError = IconServices::current().plotIconRef(*g, rect, iconAlign, iconTransform, iconRef);
}

void ZRKMacIcon::Draw(QPainter* g, std::int32_t x, std::int32_t y) {
    // Without a width and height, size() is used for both sides.
    plot(g, x, y, iconSize, iconSize);
}

void ZRKMacIcon::Draw(QPainter* g, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    plot(g, x, y, width, height);
}

ZRKMacIcon::operator PicturePtr() {
    if (icon)
        return icon;
    // A size below 1 gives no picture at all.
    if (!isValid() || iconSize < 1)
        return nullptr;
    // The picture is made and cached before drawing, so it stays cached even if drawing throws
    // below.
    icon = std::make_shared<Picture>(iconSize, iconSize, 32);
    try {
        // The theme color for background() fills the picture first, and the icon is then drawn
        // over it at the origin.
        icon->image().fill(IconServices::current().themeBrushColor(iconBackground));
        QPainter painter(&icon->image());
        Draw(&painter, 0, 0);
    } catch (const RuntimeException&) {
        // The picture keeps what was drawn before the failure, its background at least.
    }
    return icon;
}
