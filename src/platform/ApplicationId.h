#pragma once

#include <QString>

// The one application identifier: it names the preference file, the polkit action, the D-Bus
// service and the desktop file.
inline QString ApplicationId() {
    return QStringLiteral("org.tarvex.Timer");
}
