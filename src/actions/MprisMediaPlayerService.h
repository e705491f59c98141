#pragma once

#include "actions/MediaPlayerService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

// The music player over MPRIS 2: every player on the bus owns a name "org.mpris.MediaPlayer2.<id>"
// (the id often followed by ".instance<pid>") and serves /org/mpris/MediaPlayer2. A player is
// named either by its id or by the desktop entry it reports. Calls wait at most kCallTimeoutMs for
// the player's answer, so a hung player holds the application only that long.
class MprisMediaPlayerService final : public MediaPlayerService {
public:
    static constexpr const char* kNamePrefix = "org.mpris.MediaPlayer2.";
    static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
    static constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
    static constexpr int kCallTimeoutMs = 5000;

    // The bus the players are on; empty: the session bus.
    explicit MprisMediaPlayerService(QString busAddress = {}) : mBusAddress(std::move(busAddress)) {}

    QString runningPlayer(const QString& player) override;
    bool send(const QString& busName, Command command) override;
    bool openUri(const QString& busName, const QUrl& uri) override;
    bool setVolume(const QString& busName, double volume) override;
    bool launch(const FolderItem& application) override;
    // Watches the names of the players' namespace on the bus (the bus's name-owner-changed signal).
    std::unique_ptr<QObject> watchPlayers(std::function<void()> wake) override;

private:
    QDBusConnection bus() const;
    // Sends the call and waits for the answer; true for a reply that is no error.
    bool call(const QDBusMessage& message) const;
    // The desktop entry a player reports; "" when it reports none.
    QString desktopEntry(const QString& busName) const;

    QString mBusAddress;
};
