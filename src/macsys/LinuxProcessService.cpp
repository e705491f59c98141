#include "macsys/LinuxProcessService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray readProcFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names one process goes by; empty when none can be read (kernel threads have none).
QStringList namesOf(const QString& folder) {
    QStringList names;
    const auto add = [&names](const QString& name) {
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    };
    QString executable = QFile::symLinkTarget(folder + QStringLiteral("/exe"));
    executable.remove(QStringLiteral(" (deleted)")); // replaced on disk while it runs
    add(QFileInfo(executable).fileName());
    add(QString::fromUtf8(readProcFile(folder + QStringLiteral("/comm"))).trimmed());
    const QByteArray commandLine = readProcFile(folder + QStringLiteral("/cmdline"));
    add(QFileInfo(QString::fromUtf8(commandLine.left(commandLine.indexOf('\0')))).fileName());
    return names;
}
} // namespace

std::vector<RunningProcess> LinuxProcessService::processes() {
    std::vector<RunningProcess> result;
    const uid_t user = getuid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        if (!isProcess || pid <= 0)
            continue;
        const QString folder = QStringLiteral("/proc/") + entry;
        struct stat info {};
        if (stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != user)
            continue;
        QStringList names = namesOf(folder);
        if (!names.isEmpty())
            result.push_back({pid, std::move(names)});
    }
    std::sort(result.begin(), result.end(),
              [](const RunningProcess& a, const RunningProcess& b) { return a.pid < b.pid; });
    return result;
}

bool LinuxProcessService::bringToFront(qint64 pid) {
    if (pid != getpid() || !qApp)
        return false;
    // All visible windows come up, the one the user worked in last on top; minimized ones stay so.
    // Without a window there is nothing that could hide the application: it counts as in front.
    QWidget* focus = QApplication::activeWindow();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->isMinimized())
            continue;
        window->raise();
        if (!focus)
            focus = window;
    }
    if (focus) {
        focus->raise();
        focus->activateWindow();
    }
    return true;
}

bool LinuxProcessService::terminate(qint64 pid) {
    // 0, -1 and negative ids address groups of processes and 1 is the system's first process: never.
    if (pid <= 1 || pid != static_cast<pid_t>(pid))
        return false;
    return kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}
