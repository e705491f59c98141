#pragma once

#include "actions/MediaPlayerService.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// A music player for tests: nothing starts, nothing plays. Every call is recorded as a line
// ("runningPlayer rhythmbox", "send org.mpris.MediaPlayer2.vlc Play", "openUri <bus> <url>",
// "setVolume <bus> 0.5", "launch <path>"); the player runs while `playerBusName` is not empty
// (answered whatever player is asked for), and each call answers `result`.
class RecordingMediaPlayerService final : public MediaPlayerService {
public:
    QString runningPlayer(const QString& player) override;
    bool send(const QString& busName, Command command) override;
    bool openUri(const QString& busName, const QUrl& uri) override;
    bool setVolume(const QString& busName, double volume) override;
    bool launch(const FolderItem& application) override;
    // Not recorded; playersChanged calls wake while the returned object lives.
    std::unique_ptr<QObject> watchPlayers(std::function<void()> wake) override;

    static QString commandName(Command command);
    // A player came onto the bus or left it: wakes whoever watches.
    void playersChanged();

    QStringList calls;
    // The bus name of the running player; "" while no player runs.
    QString playerBusName;
    // The bus name the player gets once it was launched; "" leaves it as it is.
    QString busNameAfterLaunch;
    // Called on every running test (after it is recorded), e.g. to move a manual clock on.
    std::function<void()> onRunningTest;
    bool result = true;
    bool launchResult = true;

private:
    // The wakes of the watches that live, by watch.
    std::vector<std::pair<QObject*, std::function<void()>>> mWatches;
};
