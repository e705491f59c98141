/*
 * Implements the player service over MPRIS on a bus connection that each call opens through bus().
 * runningPlayer finds a player's bus name, and the commands, openUri and setVolume then address
 * that name with blocking calls that count only a normal reply as success. launch hands off to
 * DesktopLaunch, and watchPlayers reports players arriving or leaving.
 */
#include "actions/MprisMediaPlayerService.h"

#include "actions/DesktopLaunch.h"
#include "macsys/BusConnection.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QStringList>
#include <algorithm>

namespace {
const QString kPrefix = QString::fromLatin1(MprisMediaPlayerService::kNamePrefix);
const QString kPath = QString::fromLatin1(MprisMediaPlayerService::kObjectPath);
const QString kRoot = QString::fromLatin1(MprisMediaPlayerService::kRootInterface);
const QString kPlayer = QString::fromLatin1(MprisMediaPlayerService::kPlayerInterface);
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// True when the id part of a player's bus name is the player's id, or that id with an instance
// suffix (".instance1234").
bool idMatches(const QString& busName, const QString& player) {
    // The prefix is cut off before comparing: with player "vlc",
    // "org.mpris.MediaPlayer2.vlc.instance42" matches because its id starts with "vlc.", while an
    // id of "vlcx" does not.
    const QString id = busName.mid(kPrefix.size());
    return id.compare(player, Qt::CaseInsensitive) == 0 ||
           id.startsWith(player + QLatin1Char('.'), Qt::CaseInsensitive);
}
} // namespace

// Called afresh by every method, so the service holds no connection between calls.
QDBusConnection MprisMediaPlayerService::bus() const {
    return openBusConnection(mBusAddress, QDBusConnection::SessionBus);
}

bool MprisMediaPlayerService::call(const QDBusMessage& message) const {
    const QDBusConnection connection = bus();
    if (!connection.isConnected())
        return false;
    // Blocks up to kCallTimeoutMs; an error reply or a timeout gives false, just like a missing
    // connection.
    return connection.call(message, QDBus::Block, kCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

// Reads the root interface's DesktopEntry property through Properties.Get and unwraps its variant;
// any failed or empty reply gives "", which then matches no named player.
QString MprisMediaPlayerService::desktopEntry(const QString& busName) const {
    QDBusMessage get = QDBusMessage::createMethodCall(busName, kPath, kProperties, QStringLiteral("Get"));
    get << kRoot << QStringLiteral("DesktopEntry");
    const QDBusMessage reply = bus().call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

// Matching order: the bus lists names, only player names are kept and sorted, an empty request
// takes the first, then ids are compared, then each player's DesktopEntry.
QString MprisMediaPlayerService::runningPlayer(const QString& player) {
    const QDBusConnection connection = bus();
    if (!connection.isConnected() || !connection.interface())
        return {};
    const QDBusReply<QStringList> reply = connection.interface()->registeredServiceNames();
    if (!reply.isValid())
        return {};
    QStringList players;
    for (const QString& name : reply.value()) {
        // A name equal to the bare prefix carries no player id and is left out.
        if (name.startsWith(kPrefix) && name.size() > kPrefix.size())
            players << name;
    }
    // Sorted, so that "the first player" is the same whatever order the bus lists them in.
    std::sort(players.begin(), players.end());
    if (player.isEmpty())
        return players.isEmpty() ? QString() : players.constFirst();
    for (const QString& name : players) {
        if (idMatches(name, player))
            return name;
    }
    // This pass costs one bus call per player, so it runs only when no id matched; it finds a
    // player whose bus id differs from its desktop-file name.
    for (const QString& name : players) {
        if (desktopEntry(name).compare(player, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

bool MprisMediaPlayerService::send(const QString& busName, Command command) {
    // An empty bus name, as runningPlayer returns when none runs, is refused without a bus call.
    if (busName.isEmpty())
        return false;
    // The transport commands belong to the Player interface; Raise and Quit are switched to the
    // root interface below.
    QString interface = kPlayer;
    QString member;
    switch (command) {
    case Command::Play:
        member = QStringLiteral("Play");
        break;
    case Command::Pause:
        member = QStringLiteral("Pause");
        break;
    case Command::Stop:
        member = QStringLiteral("Stop");
        break;
    case Command::Next:
        member = QStringLiteral("Next");
        break;
    case Command::Previous:
        member = QStringLiteral("Previous");
        break;
    case Command::Raise:
        interface = kRoot;
        member = QStringLiteral("Raise");
        break;
    case Command::Quit:
        interface = kRoot;
        member = QStringLiteral("Quit");
        break;
    }
    return call(QDBusMessage::createMethodCall(busName, kPath, interface, member));
}

bool MprisMediaPlayerService::openUri(const QString& busName, const QUrl& uri) {
    if (busName.isEmpty())
        return false;
    QDBusMessage message = QDBusMessage::createMethodCall(busName, kPath, kPlayer, QStringLiteral("OpenUri"));
    // FullyEncoded escapes characters such as spaces, so the player gets a valid URI string.
    message << uri.toString(QUrl::FullyEncoded);
    return call(message);
}

bool MprisMediaPlayerService::setVolume(const QString& busName, double volume) {
    if (busName.isEmpty())
        return false;
    QDBusMessage message = QDBusMessage::createMethodCall(busName, kPath, kProperties, QStringLiteral("Set"));
    // The value is wrapped in QDBusVariant because Properties.Set takes its value as a variant.
    message << kPlayer << QStringLiteral("Volume") << QVariant::fromValue(QDBusVariant(volume));
    return call(message);
}

// Uses the same launch path as every other kind, so a desktop file's Exec rules apply here too.
bool MprisMediaPlayerService::launch(const FolderItem& application) {
    return DesktopLaunch::start(application);
}

std::unique_ptr<QObject> MprisMediaPlayerService::watchPlayers(std::function<void()> wake) {
    const QDBusConnection connection = bus();
    if (!connection.isConnected())
        return nullptr;
    // A name ending in "*" stands for every name below it: "org.mpris.MediaPlayer2.vlc" and
    // "org.mpris.MediaPlayer2.vlc.instance42" alike.
    auto watcher = std::make_unique<QDBusServiceWatcher>(kPrefix.chopped(1) + QLatin1Char('*'), connection,
                                                         QDBusServiceWatcher::WatchForOwnerChange);
    // The watcher is the connection's context, so destroying the returned object also ends the
    // calls to wake.
    QObject::connect(watcher.get(), &QDBusServiceWatcher::serviceOwnerChanged, watcher.get(),
                     [wake = std::move(wake)] { wake(); });
    return watcher;
}
