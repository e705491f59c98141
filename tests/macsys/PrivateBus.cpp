/*
 * Starts a dbus-daemon of the test's own. The constructor writes a configuration into a fresh
 * temporary folder that puts the listening socket in that same folder and allows every send,
 * ownership and eavesdrop. It runs the daemon in the foreground and takes the address it prints on
 * standard output. At each failure the constructor returns early, which leaves the address empty
 * for callers to check.
 */
#include "macsys/PrivateBus.h"

#include <QFile>

// QTemporaryDir replaces the trailing XXXXXX with a unique name.
PrivateBus::PrivateBus() : mFolder(QStringLiteral("/tmp/tarvex-bus-XXXXXX")) {
    if (!mFolder.isValid())
        return;
    const QString config = mFolder.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig>\n"
                       "  <type>session</type>\n"
                       "  <listen>unix:dir=%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n"
                       "  <policy context=\"default\">\n"
                       "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                       "    <allow eavesdrop=\"true\"/>\n"
                       "    <allow own=\"*\"/>\n"
                       "  </policy>\n"
                       "</busconfig>\n")
            .arg(mFolder.path())
            .toUtf8());
    file.close();
    mDaemon.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
    if (!mDaemon.waitForStarted())
        return;
    // The loop waits up to 5 s for each read until a whole line is available. If a read times out,
    // the line read next may be empty or incomplete.
    while (!mDaemon.canReadLine() && mDaemon.waitForReadyRead(5000)) {
    }
    mAddress = QString::fromUtf8(mDaemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    if (mDaemon.state() != QProcess::NotRunning) {
        // terminate() asks the daemon to stop; after 3 s it is killed, and the wait after the kill
        // has no limit.
        mDaemon.terminate();
        if (!mDaemon.waitForFinished(3000)) {
            mDaemon.kill();
            mDaemon.waitForFinished();
        }
    }
}
