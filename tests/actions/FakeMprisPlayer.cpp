/*
 * Implements the fake player. The constructor opens a connection of its own to the given bus,
 * takes the bus name and registers a virtual object at the MPRIS path, with registration done on
 * the object's own thread. Every incoming message goes through
 * FakeMprisPlayerObject::handleMessage to answer, which logs the call and builds the reply from
 * the shared state: the failing flag, the desktop entry and the volume. Tests read that state from
 * their own thread, so every member that touches it takes mMutex. The destructor unregisters on
 * the worker thread before it disconnects, stops the thread and deletes the object.
 */
#include "actions/FakeMprisPlayer.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QUuid>

namespace {
// The object path and the two interface names; Properties calls are matched against these.
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Arguments wrapped in a variant, as Properties.Set sends its value, are unwrapped so that the log
// shows the value itself, for example "0.5" for a volume of 0.5.
QString argumentText(const QVariant& argument) {
    if (argument.canConvert<QDBusVariant>())
        return argument.value<QDBusVariant>().variant().toString();
    return argument.toString();
}
} // namespace

// Takes every message sent to the path and passes it to the player. introspect returns empty text,
// so nothing is advertised.
class FakeMprisPlayerObject final : public QDBusVirtualObject {
public:
    explicit FakeMprisPlayerObject(FakeMprisPlayer& player) : mPlayer(player) {}

    QString introspect(const QString&) const override { return {}; }
    // Returning true claims each message, so no other handler answers it. A reply is sent only
    // when the caller waits for one.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QDBusMessage reply = mPlayer.answer(message);
        if (message.isReplyRequired())
            connection.send(reply);
        return true;
    }

private:
    FakeMprisPlayer& mPlayer;
};

FakeMprisPlayer::FakeMprisPlayer(const QString& busAddress, const QString& busName,
                                 const QString& desktopEntry)
    : mConnectionName(QStringLiteral("fake-player-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      mDesktopEntry(desktopEntry) {
    mObject = new FakeMprisPlayerObject(*this);
    // The object is moved before the thread starts, so handleMessage and the registration below
    // both run on mThread.
    mObject->moveToThread(&mThread);
    mThread.start();
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, mConnectionName);
    // If connecting or taking the name fails, construction ends with mReady still false, which
    // tests can check through isReady.
    if (!bus.isConnected() || !bus.registerService(busName))
        return;
    // BlockingQueuedConnection makes the constructor wait until the lambda has run on mThread, so
    // the reference to bus is still in scope and mReady holds the result once construction ends.
    QMetaObject::invokeMethod(
        mObject, [&] { mReady = bus.registerVirtualObject(kPath, mObject); }, Qt::BlockingQueuedConnection);
}

FakeMprisPlayer::~FakeMprisPlayer() {
    // Unregistering first, on the object's thread, stops new messages from reaching the object
    // before the connection and the thread go away.
    QMetaObject::invokeMethod(
        mObject, [this] { QDBusConnection(mConnectionName).unregisterObject(kPath); },
        Qt::BlockingQueuedConnection);
    QDBusConnection::disconnectFromBus(mConnectionName);
    // The thread is stopped and joined before the delete, so no handleMessage can still be running
    // on the freed object.
    mThread.quit();
    mThread.wait();
    delete mObject;
}

QStringList FakeMprisPlayer::calls() const {
    const QMutexLocker lock(&mMutex);
    return mCalls;
}

void FakeMprisPlayer::setFailing(bool failing) {
    const QMutexLocker lock(&mMutex);
    mFailing = failing;
}

double FakeMprisPlayer::volume() const {
    const QMutexLocker lock(&mMutex);
    return mVolume;
}

QDBusMessage FakeMprisPlayer::answer(const QDBusMessage& call) {
    const QMutexLocker lock(&mMutex);
    QStringList line{call.interface() + QLatin1Char('.') + call.member()};
    for (const QVariant& argument : call.arguments())
        line << argumentText(argument);
    mCalls << line.join(QLatin1Char(' '));
    if (mFailing)
        return call.createErrorReply(QStringLiteral("org.mpris.MediaPlayer2.Error.Failed"),
                                     QStringLiteral("refused"));
    // Only Properties calls are looked into; every other method, on either interface, gets an
    // empty success reply.
    if (call.interface() == QLatin1String("org.freedesktop.DBus.Properties")) {
        const QList<QVariant> arguments = call.arguments();
        if (call.member() == QLatin1String("Get") && arguments.size() == 2) {
            if (arguments.at(0).toString() == kRoot &&
                arguments.at(1).toString() == QLatin1String("DesktopEntry")) {
                // An empty desktop entry is answered as a property that does not exist.
                if (mDesktopEntry.isEmpty())
                    return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                 QStringLiteral("no such property"));
                return call.createReply(QVariant::fromValue(QDBusVariant(mDesktopEntry)));
            }
            if (arguments.at(0).toString() == kPlayer &&
                arguments.at(1).toString() == QLatin1String("Volume"))
                return call.createReply(QVariant::fromValue(QDBusVariant(mVolume)));
        }
        // Set accepts Volume whatever interface name it carries; the new value is unwrapped from
        // its variant and read as a double.
        if (call.member() == QLatin1String("Set") && arguments.size() == 3 &&
            arguments.at(1).toString() == QLatin1String("Volume")) {
            mVolume = arguments.at(2).value<QDBusVariant>().variant().toDouble();
            return call.createReply();
        }
        // Any other property read or write fails with InvalidArgs.
        return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                     QStringLiteral("no such property"));
    }
    return call.createReply();
}
