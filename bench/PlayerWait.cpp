// The CPU time this process takes while a Music Player: Play action waits for a player that was
// started and never comes onto the session bus, against the same wait done by asking the bus
// every 10 ms on the event loop, and against an idle event loop. Run by bench/player-wait.sh on a
// private session bus; each run measures itself for the given seconds (from one second into the
// wait) and prints one line.
//   player_wait sleep <seconds>   the action's own wait (asks again only when a player comes or goes)
//   player_wait poll <seconds>    the same question asked at every pass of the event loop
//   player_wait idle <seconds>    an event loop with nothing to do
#include "HeadlessBench.h"
#include "actions/ActioniTunesPlay.h"
#include "actions/MediaPlayerService.h"
#include "foundation/BaseObject.h"
#include "foundation/ZRKAppBundle.h"
#include "platform/EventLoop.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <sys/resource.h>

namespace {

// CPU seconds (user and system) of this process so far.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A player program that starts and never answers on the bus: it ends shortly after the run.
QString writeSilentPlayer(const QTemporaryDir& folder, int seconds) {
    seconds += 1;
    const QString path = folder.filePath(QStringLiteral("silent-player"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("#!/bin/sh\nexec sleep %1\n").arg(seconds + 2).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

int main(int argc, char** argv) {
    useHeadlessBundle();
    QTemporaryDir home;
    useHomeIn(home);
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    if ((mode != QLatin1String("sleep") && mode != QLatin1String("poll") && mode != QLatin1String("idle")) ||
        seconds <= 0) {
        QTextStream(stderr) << "usage: player_wait sleep|poll|idle <seconds>\n";
        return 2;
    }
    ZRKAppBundle bundle;
    bundle.open();
    const QString player = writeSilentPlayer(home, seconds);

    // Measured over the given time from one second into the wait, once the player has started and
    // the bus connection stands; then the application ends, which ends the wait.
    double start = 0.0;
    double used = -1.0;
    QTimer::singleShot(1000, [&] { start = cpuSeconds(); });
    QTimer::singleShot((seconds + 1) * 1000, [&] {
        used = cpuSeconds() - start;
        bundle.markEnding();
        QCoreApplication::quit();
    });
    QTimer::singleShot(0, [&] {
        if (mode == QLatin1String("sleep")) {
            const auto play = NewObject<ActioniTunesPlay>();
            play->Parameter(QStringLiteral("URL"), player);
            play->Execute();
        } else if (mode == QLatin1String("poll")) {
            const FolderItemPtr file = FolderItem::fromPath(player);
            MediaPlayerService::current().launch(*file);
            waitWithEvents(ActioniTunes::kLaunchWaitTicks + 1, [] {
                return !MediaPlayerService::current()
                            .runningPlayer(QStringLiteral("silent-player"))
                            .isEmpty();
            });
        }
    });
    application.exec();
    QTextStream(stdout) << QStringLiteral("%1 %2 s: CPU %3 s = %4 % of a core\n")
                               .arg(mode, -6)
                               .arg(seconds)
                               .arg(used, 0, 'f', 3)
                               .arg(100.0 * used / seconds, 0, 'f', 2);
    return used < 0 ? 1 : 0;
}
