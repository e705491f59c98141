/*
 * Hands out numbered references to QIcons and draws them. Each getter builds an icon (the theme's
 * folder or generic document icon for a type code, a desktop file's application icon or the
 * provider's icon for a file, the images of an icon file), and hold stores it in mIcons under a
 * fresh reference that callers then acquire, release and plot. plotIconRef picks the icon mode
 * from the transform, then scales and aligns the pixmap into the rectangle. Every getter leaves
 * the reference at 0 when it fails.
 */
#include "macsys/LinuxIconServices.h"

#include "macsys/DesktopEntry.h"
#include "macsys/ZRK_LibMacFile.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder icon of the theme, else the style's.
QIcon folderIcon() {
    return QIcon::fromTheme(QStringLiteral("folder"),
                            QFileIconProvider().icon(QAbstractFileIconProvider::Folder));
}

// The icon of a document of no known kind.
QIcon unknownDocumentIcon() {
    return QIcon::fromTheme(QStringLiteral("unknown"),
                            QIcon::fromTheme(QStringLiteral("text-x-generic"),
                                             QFileIconProvider().icon(QAbstractFileIconProvider::File)));
}

// The icon a desktop file names for its application (its "Icon" key: a theme name or a path); a
// null icon when it names none the theme has.
QIcon applicationIcon(const QString& path) {
    // A desktop file that can't be read, or one without an Icon key, gives a null icon, so the
    // caller falls back to the provider's icon.
    const std::optional<DesktopEntry> entry = DesktopEntry::read(FolderItem(path.toStdString()));
    const QString name = entry ? entry->value(QStringLiteral("Icon")) : QString();
    if (name.isEmpty())
        return {};
    if (QDir::isAbsolutePath(name))
        return QFileInfo::exists(name) ? QIcon(name) : QIcon();
    return QIcon::fromTheme(name);
}

// The low two bits pick the vertical placement (2 top, 3 bottom, anything else centred) and the
// next two bits the horizontal one (8 left, 12 right, anything else centred); for example 0xA
// gives top left and 0 gives the centre.
Qt::Alignment alignmentFor(std::int16_t alignment) {
    Qt::Alignment result;
    switch (alignment & 0x3) {
    case 2:
        result |= Qt::AlignTop;
        break;
    case 3:
        result |= Qt::AlignBottom;
        break;
    default:
        result |= Qt::AlignVCenter;
        break;
    }
    switch (alignment & 0xC) {
    case 8:
        result |= Qt::AlignLeft;
        break;
    case 12:
        result |= Qt::AlignRight;
        break;
    default:
        result |= Qt::AlignHCenter;
        break;
    }
    return result;
}

// The 0x4000 bit wins over the low byte, so 0x4001 draws selected, not disabled; a low byte of 1
// without that bit draws disabled.
QIcon::Mode modeFor(std::int16_t transform) {
    if (transform & 0x4000)
        return QIcon::Selected;
    if ((transform & 0xFF) == 1)
        return QIcon::Disabled;
    return QIcon::Normal;
}

} // namespace

std::int32_t LinuxIconServices::hold(const QIcon& icon, std::int32_t& ref) {
    ref = 0;
    if (icon.isNull())
        return kNoSuchIcon;
    ref = mIcons.add(icon);
    return 0;
}

std::int32_t LinuxIconServices::getIconRef(const QString&, const QString& type, std::int32_t& ref) {
    // No registry ties code pairs to icons here: a folder is a folder, anything else a document.
    return hold(type == QLatin1String("fldr") ? folderIcon() : unknownDocumentIcon(), ref);
}

std::int32_t LinuxIconServices::getIconRefFromFile(const FolderItem& item, std::int32_t& ref) {
    ref = 0;
    struct stat status {};
    // lstat does not follow a symbolic link, so a link is reported as itself and only a regular
    // .desktop file gets its application's icon.
    if (::lstat(item.path().c_str(), &status) != 0)
        return ZRK_LibMacFile::fileErrorCode(errno);
    const QString path = item.absolutePath();
    QIcon icon;
    if (S_ISREG(status.st_mode) && path.endsWith(QLatin1String(".desktop")))
        icon = applicationIcon(path);
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileInfo(path));
    return hold(icon, ref);
}

std::int32_t LinuxIconServices::getIconRefFromIconFile(const FolderItem& item, std::int32_t& ref) {
    ref = 0;
    struct stat status {};
    if (::stat(item.path().c_str(), &status) != 0)
        return ZRK_LibMacFile::fileErrorCode(errno);
    if (!S_ISREG(status.st_mode))
        return kNoSuchIcon;
    // Read permission is checked on its own, so an unreadable file returns its file error instead
    // of the kNoSuchIcon the image reader would lead to.
    if (::access(item.path().c_str(), R_OK) != 0)
        return ZRK_LibMacFile::fileErrorCode(errno);
    const QString path = item.absolutePath();
    if (!QImageReader(path).canRead())
        return kNoSuchIcon;
    // Every image of the file (icon files hold several sizes) goes into the icon.
    const QIcon icon(path);
    // An icon with no listed sizes is still accepted if it renders at 32 pixels.
    if (icon.availableSizes().isEmpty() && icon.pixmap(32).isNull())
        return kNoSuchIcon;
    return hold(icon, ref);
}

bool LinuxIconServices::isValidIconRef(std::int32_t ref) {
    return mIcons.contains(ref);
}

std::int32_t LinuxIconServices::acquireIconRef(std::int32_t ref) {
    return mIcons.acquire(ref);
}

std::int32_t LinuxIconServices::releaseIconRef(std::int32_t ref) {
    return mIcons.release(ref);
}

std::int32_t LinuxIconServices::plotIconRef(QPainter& painter, const Rect& rect, std::int16_t alignment,
                                            std::int16_t transform, std::int32_t ref) {
    const QIcon* const held = mIcons.find(ref);
    if (!held)
        return kInvalidIconRef;
    // Right and bottom lie outside the rectangle.
    const QRect target(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // For example left 10, right 42, top 0, bottom 16 give a 32 by 16 target; an empty or inverted
    // rectangle is a parameter error.
    if (target.width() < 1 || target.height() < 1)
        return ZRK_LibMacFile::kParamErr;
    const QPixmap pixmap = held->pixmap(target.size(), modeFor(transform));
    if (pixmap.isNull())
        return kNoSuchIcon;
    // The icon fills the rectangle, whatever sizes it comes in, and keeps its proportions.
    const QSize size = pixmap.deviceIndependentSize().toSize().scaled(target.size(), Qt::KeepAspectRatio);
    // A 16 by 16 pixmap in a 32 by 48 target scales to 32 by 32; with alignment 0, alignedRect
    // centres it and leaves 8 pixels above and below.
    const QRect placed = QStyle::alignedRect(Qt::LeftToRight, alignmentFor(alignment), size, target);
    // Saving and restoring keeps the smoothing hint off the caller's painter once the drawing is
    // done.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(placed, pixmap);
    painter.restore();
    return 0;
}

QColor LinuxIconServices::themeBrushColor(std::int16_t brush) {
    if (brush == -2)
        return Qt::white;
    if (brush == -1)
        return Qt::black;
    // Other brush numbers take the palette's window colour; with no QGuiApplication there is no
    // palette to ask, so the result is white.
    return qGuiApp ? QGuiApplication::palette().color(QPalette::Window) : QColor(Qt::white);
}

QIcon LinuxIconServices::icon(std::int32_t ref) const {
    const QIcon* const held = mIcons.find(ref);
    return held ? *held : QIcon();
}

int LinuxIconServices::retainCount(std::int32_t ref) const {
    return mIcons.retainCount(ref);
}
