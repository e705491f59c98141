/*
 * Records each media-player call as a line in calls and answers from public fields. Watches are
 * kept as (object, wake) pairs in mWatches, each pair is erased when its object is destroyed, and
 * playersChanged calls every wake still held.
 */
#include "actions/RecordingMediaPlayerService.h"

#include <algorithm>

QString RecordingMediaPlayerService::runningPlayer(const QString& player) {
    calls << QStringLiteral("runningPlayer ") + player;
    if (onRunningTest)
        onRunningTest();
    return playerBusName;
}

QString RecordingMediaPlayerService::commandName(Command command) {
    switch (command) {
    case Command::Play:
        return QStringLiteral("Play");
    case Command::Pause:
        return QStringLiteral("Pause");
    case Command::Stop:
        return QStringLiteral("Stop");
    case Command::Next:
        return QStringLiteral("Next");
    case Command::Previous:
        return QStringLiteral("Previous");
    case Command::Raise:
        return QStringLiteral("Raise");
    case Command::Quit:
        return QStringLiteral("Quit");
    }
    return {};
}

bool RecordingMediaPlayerService::send(const QString& busName, Command command) {
    calls << QStringLiteral("send %1 %2").arg(busName, commandName(command));
    return result;
}

bool RecordingMediaPlayerService::openUri(const QString& busName, const QUrl& uri) {
    calls << QStringLiteral("openUri %1 %2").arg(busName, uri.toString(QUrl::FullyEncoded));
    return result;
}

bool RecordingMediaPlayerService::setVolume(const QString& busName, double volume) {
    // arg(double) uses the default 'g' format, so a volume of 0.5 is recorded as "setVolume <bus>
    // 0.5".
    calls << QStringLiteral("setVolume %1 %2").arg(busName).arg(volume);
    return result;
}

bool RecordingMediaPlayerService::launch(const FolderItem& application) {
    calls << QStringLiteral("launch ") + application.absolutePath();
    // A failed launch, or an empty busNameAfterLaunch, leaves playerBusName unchanged, so the next
    // runningPlayer call answers as before.
    if (launchResult && !busNameAfterLaunch.isEmpty())
        playerBusName = busNameAfterLaunch;
    return launchResult;
}

std::unique_ptr<QObject> RecordingMediaPlayerService::watchPlayers(std::function<void()> wake) {
    auto watch = std::make_unique<QObject>();
    // The raw pointer serves only as a key; the destroyed handler erases by it, so a watch object
    // the caller drops is no longer woken.
    QObject* const key = watch.get();
    mWatches.emplace_back(key, std::move(wake));
    QObject::connect(watch.get(), &QObject::destroyed, [this, key] {
        std::erase_if(mWatches, [key](const auto& entry) { return entry.first == key; });
    });
    return watch;
}

void RecordingMediaPlayerService::playersChanged() {
    // The loop runs over a copy, so a wake that destroys its watch, and so erases from mWatches,
    // does not disturb the iteration.
    const auto watches = mWatches;
    for (const auto& [watch, wake] : watches)
        wake();
}
