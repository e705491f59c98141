#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment of the built program run by a test: a home of its own (configuration, data and
// cache folders inside it), offscreen, the private bus as its session bus and no system bus, so
// that an administrator authentication could only be refused.
inline QProcessEnvironment programEnvironment(const QString& home, const QString& sessionBus) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("XDG_CACHE_HOME", home + "/cache");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionBus);
    environment.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + home + "/no-system-bus");
    return environment;
}
