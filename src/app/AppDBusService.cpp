#include "app/AppDBusService.h"

#include "platform/AppleEvent.h"
#include "platform/ApplicationId.h"
#include "platform/EventLoop.h"
#include "platform/SystemLog.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <unistd.h>

AppDBusService::AppDBusService(QObject* parent)
    : QObject(parent), mConnection(QStringLiteral("tarvex-no-connection")) {}

AppDBusService::~AppDBusService() {
    release();
    dropPending();
}

void AppDBusService::dropPending() {
    if (!mPending.isEmpty())
        SystemLog::write(
            QStringLiteral("Tarvex Timer ended before it opened %1 document(s) handed over to it, "
                           "the first \"%2\".")
                .arg(mPending.size())
                .arg(mPending.constFirst()));
    mPending.clear();
}

void AppDBusService::withdraw() {
    mWithdrawn = true;
    // The name goes first: a launch that is refused below finds it free when it asks again.
    if (mOwnsName && mConnection.isConnected() && mConnection.interface())
        mConnection.interface()->unregisterService(ApplicationId());
    mOwnsName = false;
    dropPending();
}

QString AppDBusService::objectPath() {
    return QStringLiteral("/org/tarvex/Timer");
}

QString AppDBusService::interfaceName() {
    return ApplicationId();
}

AppDBusService::Claim AppDBusService::claim(const QDBusConnection& connection) {
    release();
    if (!connection.isConnected() || !connection.interface())
        return Claim::NoBus;
    mConnection = connection;
    // The object is there before the name, so that a call that arrives with the name finds it.
    mRegistered = mConnection.registerObject(objectPath(), interfaceName(), this,
                                             QDBusConnection::ExportScriptableSlots);
    if (!mRegistered)
        return Claim::NoBus;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        mConnection.interface()->registerService(ApplicationId(), QDBusConnectionInterface::DontQueueService,
                                                 QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        release();
        return Claim::NoBus;
    }
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        release();
        return Claim::AnotherInstance;
    }
    mOwnsName = true;
    return Claim::Owned;
}

void AppDBusService::release() {
    if (mOwnsName && mConnection.isConnected() && mConnection.interface())
        mConnection.interface()->unregisterService(ApplicationId());
    if (mRegistered)
        mConnection.unregisterObject(objectPath());
    mOwnsName = false;
    mRegistered = false;
}

AppDBusService::HandOver AppDBusService::handOver(const QDBusConnection& connection,
                                                  const QStringList& paths) {
    if (!connection.isConnected())
        return HandOver::NoAnswer;
    QDBusMessage call = QDBusMessage::createMethodCall(ApplicationId(), objectPath(), interfaceName(),
                                                       QStringLiteral("Open"));
    call << paths;
    const QDBusMessage answer = QDBusConnection(connection).call(call);
    if (answer.type() == QDBusMessage::ReplyMessage)
        return HandOver::Taken;
    if (answer.errorName() == kErrorQuitting)
        return HandOver::Quitting;
    // The owner let the name go between the claim and the call.
    if (answer.errorName() == QDBusError::errorString(QDBusError::ServiceUnknown) ||
        answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return HandOver::NoOwner;
    return HandOver::NoAnswer;
}

namespace {
// Waits on the event loop until nobody owns the application's name, or until deadline.
void waitForRelease(const QDBusConnection& connection, const QDeadlineTimer& deadline) {
    QDBusServiceWatcher watcher(ApplicationId(), connection, QDBusServiceWatcher::WatchForUnregistration);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Asked after the watch is set up, so that a release in between is not missed.
    if (deadline.hasExpired() || !connection.interface() ||
        !connection.interface()->isServiceRegistered(ApplicationId()).value())
        return;
    limit.start(static_cast<int>(deadline.remainingTime()));
    loop.exec();
}
} // namespace

AppDBusService::Start AppDBusService::start(const QDBusConnection& connection, const QStringList& paths,
                                            std::chrono::milliseconds releaseWait) {
    const QDeadlineTimer deadline(releaseWait);
    // A quitting owner lets the name go once its documents are saved, so the claim after the wait
    // normally gets it; the bound is for a name that changes hands again and again.
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        switch (claim(connection)) {
        case Claim::Owned:
            return Start::Owned;
        case Claim::NoBus:
            return Start::OnItsOwn;
        case Claim::AnotherInstance:
            break;
        }
        switch (handOver(connection, paths)) {
        case HandOver::Taken:
            return Start::HandedOver;
        case HandOver::NoAnswer:
            return Start::NoAnswer;
        case HandOver::Quitting:
            waitForRelease(connection, deadline);
            break;
        case HandOver::NoOwner:
            break;
        }
    }
    // The name stays with an instance that will not take the documents.
    return Start::OnItsOwn;
}

void AppDBusService::Open(const QStringList& paths) {
    if (!callerAllowed())
        return;
    // A window opened now would vanish with the application moments later: the launch that calls
    // starts an instance of its own instead.
    // The name stays until the documents are saved (withdraw), so that the new instance never reads
    // or tidies a document this one is still writing.
    if (mWithdrawn || applicationEnding()) {
        if (calledFromDBus())
            sendErrorReply(kErrorQuitting, QStringLiteral("Tarvex Timer is quitting; start a new instance."));
        return;
    }
    // The caller is answered as soon as this returns; the documents open afterwards, so that a
    // message about one of them (a damaged package) never holds the caller's reply.
    mPending << paths;
    scheduleOpening();
    QMetaObject::invokeMethod(
        this,
        [this] {
            RunGuarded([&] {
                // A quit that began meanwhile drops the request: nothing comes forward to vanish.
                if (bringForward && !mWithdrawn && !applicationEnding())
                    bringForward();
            });
        },
        Qt::QueuedConnection);
}

void AppDBusService::scheduleOpening() {
    if (mOpeningScheduled || mOpening || mPending.isEmpty())
        return;
    mOpeningScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mOpeningScheduled = false;
            openPending();
        },
        Qt::QueuedConnection);
}

void AppDBusService::openPending() {
    if (mOpening)
        return;
    // A box runs an event loop of its own until it closes: a document opened from there that
    // brings up a box puts it inside the first, and a flood of them nests without end.
    if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (mAwaitedBox != box) {
            mAwaitedBox = box;
            connect(box, &QDialog::finished, this, [this] {
                mAwaitedBox = nullptr;
                scheduleOpening();
            });
            connect(box, &QObject::destroyed, this, [this] { scheduleOpening(); });
        }
        return;
    }
    mOpening = true;
    // Calls that come while a document opens (and its box is up) only add to the list.
    while (!mPending.isEmpty() && !mWithdrawn && !applicationEnding()) {
        const QString path = mPending.takeFirst();
        RunGuarded([&] {
            if (openDocument)
                openDocument(path);
        });
    }
    mOpening = false;
}

std::uint32_t AppDBusService::ownUserId() const {
    return static_cast<std::uint32_t>(::getuid());
}

bool AppDBusService::callerAllowed() {
    if (!calledFromDBus())
        return true;
    const QDBusConnectionInterface* bus = connection().interface();
    if (bus) {
        const QDBusReply<uint> uid = bus->serviceUid(message().service());
        if (uid.isValid() && uid.value() == ownUserId())
            return true;
    }
    sendErrorReply(QDBusError::AccessDenied,
                   QStringLiteral("Only programs of the same user may drive Tarvex Timer."));
    return false;
}

std::optional<std::int32_t> AppDBusService::send(const QString& eventClass, const QString& eventID,
                                                 const QVariant& parameter) {
    if (!callerAllowed())
        return std::nullopt;
    AppleEvent event;
    if (parameter.isValid())
        event.setParameter(AppleEvent::kDirectParameter, parameter);
    bool handled = false;
    RunGuarded([&] { handled = handleAppleEvent && handleAppleEvent(event, eventClass, eventID); });
    if (!handled) {
        if (calledFromDBus())
            sendErrorReply(kErrorNotHandled,
                           QStringLiteral("The event %1 was not handled: no window is open.").arg(eventID));
        return std::nullopt;
    }
    if (event.hasReplyError()) {
        if (calledFromDBus())
            sendErrorReply(
                kErrorRefused,
                QStringLiteral("%1 (error %2)").arg(event.errorMessage()).arg(event.errorNumber()));
        return std::nullopt;
    }
    return event.replyInteger();
}

void AppDBusService::rapp() {
    send(QStringLiteral("aevt"), QStringLiteral("rapp"));
}

void AppDBusService::RUNT() {
    send(QStringLiteral("KZRW"), QStringLiteral("RUNT"));
}

void AppDBusService::STPT() {
    send(QStringLiteral("KZRW"), QStringLiteral("STPT"));
}

void AppDBusService::RESE() {
    send(QStringLiteral("KZRW"), QStringLiteral("RESE"));
}

void AppDBusService::SLTM(int page) {
    send(QStringLiteral("KZRW"), QStringLiteral("SLTM"), QVariant(page));
}

void AppDBusService::FLSC(bool fullScreen) {
    send(QStringLiteral("KZRW"), QStringLiteral("FLSC"), QVariant(fullScreen));
}

QList<int> AppDBusService::GSTP() {
    QList<int> reply;
    if (const std::optional<std::int32_t> seconds = send(QStringLiteral("KZRW"), QStringLiteral("GSTP")))
        reply.append(*seconds);
    return reply;
}

void AppDBusService::SSTP(int seconds) {
    send(QStringLiteral("KZRW"), QStringLiteral("SSTP"), QVariant(seconds));
}
