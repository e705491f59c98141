/*
 * Decides whether the machine is online by asking Qt's network information backend for
 * reachability, and falls back to inspecting the network interfaces when there is no application
 * object, no backend can be loaded, or the backend answers Unknown.
 */
#include "platform/SystemNetworkStatus.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QNetworkInterface>

bool SystemNetworkStatus::isConnected() const {
    if (QCoreApplication::instance()) {
        // Loading is done once; later calls find the backend already in place.
        if (QNetworkInformation::instance() ||
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
            // Site reachability counts as connected, while Local (only the local network) counts
            // as not connected.
            switch (QNetworkInformation::instance()->reachability()) {
            case QNetworkInformation::Reachability::Online:
            case QNetworkInformation::Reachability::Site:
                return true;
            case QNetworkInformation::Reachability::Disconnected:
            case QNetworkInformation::Reachability::Local:
                return false;
            case QNetworkInformation::Reachability::Unknown:
                break;
            }
        }
    }
    return anyInterfaceUp();
}

bool SystemNetworkStatus::anyInterfaceUp() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        const auto flags = networkInterface.flags();
        // An interface must be both up and running: one that is up with no link or carrier does
        // not count, and neither does the loopback.
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}
