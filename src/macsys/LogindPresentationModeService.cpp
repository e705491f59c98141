/*
 * Maps presentation-mode requests onto a systemd-logind inhibitor. setMode checks that the mode is
 * in range, then either drops the held descriptor or asks logind for one through takeSessionLock,
 * depending on the session-termination option. The lock lasts exactly as long as mInhibitor holds
 * a valid descriptor.
 */
#include "macsys/LogindPresentationModeService.h"

#include "macsys/BusConnection.h"
#include "platform/ApplicationId.h"

#include <QCoreApplication>
#include <QDBusMessage>

namespace {
constexpr int kCallTimeMs = 10000;

QString applicationName() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? ApplicationId() : name;
}
} // namespace

std::int32_t LogindPresentationModeService::setMode(std::int32_t mode, std::int32_t options) {
    if (mode < kModeNormal || mode > kModeAllSuppressed)
        return kParameterError;
    // Any mode in range without the option releases the lock; with the option, a lock already held
    // is kept instead of being taken twice.
    if (!(options & kDisableSessionTermination)) {
        mInhibitor = QDBusUnixFileDescriptor(); // closing our copy ends the lock
        return 0;
    }
    return mInhibitor.isValid() ? 0 : takeSessionLock();
}

std::int32_t LogindPresentationModeService::takeSessionLock() {
    QDBusConnection bus = openBusConnection(mBusAddress, QDBusConnection::SystemBus);
    if (!bus.isConnected())
        return kLockRefused;
    QDBusMessage inhibit = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("shutdown:sleep") << applicationName()
            << QStringLiteral("The session is locked while a timer holds the screen")
            << QStringLiteral("block");
    const QDBusMessage reply = bus.call(inhibit, QDBus::Block, kCallTimeMs);
    // Inhibit answers with a single file descriptor; an error, a timeout after kCallTimeMs or any
    // other reply counts as refused.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return kLockRefused;
    const auto descriptor = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    if (!descriptor.isValid())
        return kLockRefused;
    mInhibitor = descriptor;
    return 0;
}
