#include "macsys/ProcessService.h"

#include "macsys/LinuxProcessService.h"
#include "platform/InstalledService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace {

// The program that a command line starts, past an "env" and its variable settings.
QString programOf(const QString& commandLine) {
    const QStringList words = QProcess::splitCommand(commandLine);
    qsizetype first = 0;
    if (first < words.size() && QFileInfo(words.at(first)).fileName() == QStringLiteral("env")) {
        ++first;
        while (first < words.size() && words.at(first).contains(QLatin1Char('=')))
            ++first;
    }
    return first < words.size() ? QFileInfo(words.at(first)).fileName() : QString();
}

// The TryExec and Exec values of a desktop file's main group.
QStringList programLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inMainGroup &&
                 (line.startsWith(QStringLiteral("TryExec=")) || line.startsWith(QStringLiteral("Exec="))))
            lines << line.section(QLatin1Char('='), 1);
    }
    return lines;
}

// The names a creator stands for: itself, and the programs of the desktop file of that name.
QStringList namesOfCreator(const QString& creator) {
    QStringList names{creator};
    const QString fileName = creator + QStringLiteral(".desktop");
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QStringList entries = QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files);
        for (const QString& entry : entries) {
            if (entry.compare(fileName, Qt::CaseInsensitive) != 0)
                continue;
            for (const QString& commandLine : programLines(QDir(folder).filePath(entry))) {
                const QString program = programOf(commandLine);
                if (!program.isEmpty())
                    names << program;
            }
            return names;
        }
    }
    return names;
}
} // namespace

std::vector<qint64> ProcessService::processesWithCreator(const QString& creator) {
    std::vector<qint64> found;
    if (creator.isEmpty())
        return found;
    const QStringList wanted = namesOfCreator(creator);
    for (const RunningProcess& process : processes()) {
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
