/*
 * Implements the recording icon services. The three lookups share lookup(), which records the
 * description and, on success, stores it in the reference table. Validity, acquire, release and
 * retain counts all read that same table, and description() reads back what a reference was made
 * from.
 */
#include "macsys/RecordingIconServices.h"

#include "platform/RuntimeException.h"

#include <QPainter>

std::int32_t RecordingIconServices::lookup(const QString& description, std::int32_t status,
                                           std::int32_t& ref) {
    // Recorded before the status check, so failed lookups appear in `lookups` too; ref is zeroed
    // so that a failing lookup hands back no reference.
    lookups.push_back(description);
    ref = 0;
    if (status != 0)
        return status;
    ref = mIcons.add(description);
    return 0;
}

std::int32_t RecordingIconServices::getIconRef(const QString& creator, const QString& type,
                                               std::int32_t& ref) {
    return lookup(QStringLiteral("type %1 %2").arg(creator, type), lookupStatus, ref);
}

std::int32_t RecordingIconServices::getIconRefFromFile(const FolderItem& item, std::int32_t& ref) {
    return lookup(QStringLiteral("file ") + item.absolutePath(), lookupStatus, ref);
}

std::int32_t RecordingIconServices::getIconRefFromIconFile(const FolderItem& item, std::int32_t& ref) {
    return lookup(QStringLiteral("icon file ") + item.absolutePath(), iconFileStatus, ref);
}

bool RecordingIconServices::isValidIconRef(std::int32_t ref) {
    return mIcons.contains(ref);
}

std::int32_t RecordingIconServices::acquireIconRef(std::int32_t ref) {
    return mIcons.acquire(ref);
}

std::int32_t RecordingIconServices::releaseIconRef(std::int32_t ref) {
    // Recorded before the table is asked, so releasing a reference the table doesn't hold is still
    // listed.
    releases.push_back(ref);
    return mIcons.release(ref);
}

std::int32_t RecordingIconServices::plotIconRef(QPainter& painter, const Rect& rect, std::int16_t alignment,
                                                std::int16_t transform, std::int32_t ref) {
    plots.push_back({rect, alignment, transform, ref});
    if (plotThrows)
        throw RuntimeException(QStringLiteral("The plotting function is missing"));
    if (plotStatus != 0)
        return plotStatus;
    // Rect holds edges, so width and height are differences: left 10 and right 42 give a width of
    // 32.
    painter.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), plotColor);
    return 0;
}

QColor RecordingIconServices::themeBrushColor(std::int16_t brush) {
    return brush == -2 ? QColor(Qt::white) : otherBrushColor;
}

QString RecordingIconServices::description(std::int32_t ref) const {
    const QString* const held = mIcons.find(ref);
    return held ? *held : QString();
}

int RecordingIconServices::retainCount(std::int32_t ref) const {
    return mIcons.retainCount(ref);
}
