#pragma once

#include "platform/FolderItem.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// The music player, reached through its remote-control interface on the session bus. A player is
// chosen by the name the located player application goes by (its desktop-file name or program
// name, see ApplicationFiles::creator); the empty name accepts any running player. The real backend
// speaks MPRIS 2; tests install a recording one.
class MediaPlayerService {
public:
    // The commands a player takes without arguments.
    enum class Command { Play, Pause, Stop, Next, Previous, Raise, Quit };

    virtual ~MediaPlayerService() = default;

    // The bus name of the running player that `player` names, or of the first running player when
    // `player` is empty; "" when none runs. Asked afresh on every call.
    virtual QString runningPlayer(const QString& player) = 0;
    // Sends the command to the player with that bus name; true when the player took it.
    virtual bool send(const QString& busName, Command command) = 0;
    // Has the player open (and play) the file or address.
    virtual bool openUri(const QString& busName, const QUrl& uri) = 0;
    // Sets the player's volume: 0.0 silent, 1.0 full; the player itself handles values outside that.
    virtual bool setVolume(const QString& busName, double volume) = 0;
    // Starts the player application (a desktop file or a program); true when it was started.
    virtual bool launch(const FolderItem& application) = 0;
    // Calls wake whenever a player comes onto the bus or leaves it, for as long as the returned
    // object lives, so that a wait for a player sleeps until then; nullptr when nothing can be
    // watched (no bus).
    virtual std::unique_ptr<QObject> watchPlayers(std::function<void()> wake) = 0;

    static MediaPlayerService& current();
    // nullptr goes back to MPRIS on the session bus.
    static void setCurrent(std::shared_ptr<MediaPlayerService> service);
};
