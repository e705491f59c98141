/*
 * Answers a Sound only when the file checks and an audio MIME type both pass; any failure gives
 * nullptr.
 */
#include "platform/Sound.h"

#include <QMimeDatabase>

std::shared_ptr<Sound> Sound::open(const FolderItemPtr& file) {
    if (!file || !file->exists() || file->isDirectory() || !file->isReadable())
        return nullptr;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file->absolutePath());
    if (!type.name().startsWith(QLatin1String("audio/")) && !type.inherits(QStringLiteral("audio/x-aiff")))
        return nullptr;
    return std::make_shared<Sound>(file);
}
