/*
 * Scans application folders for desktop files and returns the first one that isMusicPlayer
 * accepts. find walks the folders in the given order and, within each folder, the readable regular
 * files matching *.desktop, sorted by name. isMusicPlayer parses the entry and checks its type,
 * its visibility flags and its categories.
 */
#include "app/MusicPlayerLocator.h"

#include "macsys/DesktopEntry.h"

#include <QDir>
#include <QStandardPaths>

QStringList MusicPlayerLocator::applicationFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

FolderItemPtr MusicPlayerLocator::find(const QStringList& folders) {
    for (const QString& path : folders) {
        const QDir folder(path);
        const QStringList names =
            folder.entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& name : names) {
            const FolderItemPtr file = FolderItem::fromPath(folder.filePath(name));
            if (file && isMusicPlayer(*file))
                return file;
        }
    }
    return nullptr;
}

bool MusicPlayerLocator::isMusicPlayer(const FolderItem& desktopFile) {
    const std::optional<DesktopEntry> entry = DesktopEntry::read(desktopFile);
    if (!entry || entry->value(QStringLiteral("Type")) != QStringLiteral("Application"))
        return false;
    const auto isTrue = [&](const char* key) {
        // The comparison ignores case, so "True" or "TRUE" hide the entry as well; any other value
        // counts as false.
        return entry->value(QString::fromLatin1(key)).compare(QStringLiteral("true"), Qt::CaseInsensitive) ==
               0;
    };
    if (isTrue("NoDisplay") || isTrue("Hidden"))
        return false;
    const QStringList categories =
        entry->value(QStringLiteral("Categories")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return categories.contains(QStringLiteral("Audio")) && categories.contains(QStringLiteral("Player"));
}
