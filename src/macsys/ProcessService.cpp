/*
 * Finds the running processes that belong to a creator name. namesOfCreator widens the name with
 * the programs named in the first matching desktop file in the application folders.
 * processesWithCreator then compares those names, ignoring case, with each process's names from
 * processes(). current and setCurrent route through InstalledService, with LinuxProcessService as
 * the default.
 */
#include "macsys/ProcessService.h"

#include "macsys/DesktopEntry.h"
#include "macsys/LinuxProcessService.h"
#include "platform/InstalledService.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

// The program that Exec's words start, past an "env" and its variable settings.
QString programOf(const QStringList& words) {
    // For example, the words env LANG=C /usr/bin/foo --x skip to index 2 and give foo; without env
    // the first word is taken.
    qsizetype first = 0;
    if (first < words.size() && QFileInfo(words.at(first)).fileName() == QStringLiteral("env")) {
        ++first;
        while (first < words.size() && words.at(first).contains(QLatin1Char('=')))
            ++first;
    }
    return first < words.size() ? QFileInfo(words.at(first)).fileName() : QString();
}

// The programs a desktop file names: its TryExec and the program of its Exec.
QStringList programsOf(const QString& path) {
    const std::optional<DesktopEntry> entry = DesktopEntry::read(FolderItem(path.toStdString()));
    if (!entry)
        return {};
    QStringList programs;
    const QString tryExec = QFileInfo(entry->value(QStringLiteral("TryExec"))).fileName();
    if (!tryExec.isEmpty())
        programs << tryExec;
    const std::optional<QStringList> words = DesktopEntry::splitExec(entry->value(QStringLiteral("Exec")));
    const QString program = words ? programOf(*words) : QString();
    if (!program.isEmpty())
        programs << program;
    return programs;
}

// The names a creator stands for: itself, and the programs of the desktop file of that name.
QStringList namesOfCreator(const QString& creator) {
    QStringList names{creator};
    const QString fileName = creator + QStringLiteral(".desktop");
    // Folders are searched in standard order and the first case-insensitive match ends the search,
    // so a later file of the same name is never read.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QStringList entries = QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files);
        for (const QString& entry : entries) {
            if (entry.compare(fileName, Qt::CaseInsensitive) != 0)
                continue;
            names << programsOf(QDir(folder).filePath(entry));
            return names;
        }
    }
    return names;
}
} // namespace

std::vector<qint64> ProcessService::processesWithCreator(const QString& creator) {
    std::vector<qint64> found;
    // An empty creator matches nothing instead of every process.
    if (creator.isEmpty())
        return found;
    const QStringList wanted = namesOfCreator(creator);
    for (const RunningProcess& process : processes()) {
        // A process is listed once even when several of its names match.
        const bool matches = std::any_of(wanted.begin(), wanted.end(), [&](const QString& name) {
            return process.names.contains(name, Qt::CaseInsensitive);
        });
        if (matches)
            found.push_back(process.pid);
    }
    return found;
}

ProcessService& ProcessService::current() {
    return InstalledService<ProcessService, LinuxProcessService>::get();
}

void ProcessService::setCurrent(std::shared_ptr<ProcessService> service) {
    InstalledService<ProcessService, LinuxProcessService>::set(std::move(service));
}
