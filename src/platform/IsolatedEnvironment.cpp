/*
 * Points Qt and the XDG folder variables at the given home, then creates the folders that must
 * exist. It finally refreshes the time zone and locale state, which were read from the environment
 * before these changes.
 */
#include "platform/IsolatedEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <cstdlib>
#include <ctime>

void IsolatedEnvironment::setDefault(const char* name, const char* value) {
    // getenv returns null only when the variable is absent, so a variable set to an empty string
    // counts as chosen and is kept.
    if (!std::getenv(name))
        setenv(name, value, 1);
}

void IsolatedEnvironment::apply(const QString& home) {
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("TZ", "Europe/Berlin");
    // The locale variables are overwritten unconditionally, unlike the platform and time zone, so
    // formatting never follows the caller's locale.
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    const QByteArray path = home.toUtf8();
    setenv("HOME", path.constData(), 1);
    // A remote helper that something starts finds no input devices rather than the machine's own.
    setenv("TARVEX_INPUT_DIR", (path + "/no-input-devices").constData(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (path + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (path + "/.cache").constData(), 1);
    // Keep the user's own folder names (user-dirs.dirs) out.
    setenv("XDG_CONFIG_DIRS", (path + "/etc-xdg").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (path + "/runtime").constData(), 1);
    // Only these three are created; the cache folder is not made here.
    for (const char* folder : {"/runtime", "/.config", "/.local/share"})
        QDir().mkpath(home + QLatin1String(folder));
    // The runtime folder is made owner-only, the mode the XDG base-directory rules ask of
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // tzset rereads TZ, so the C time functions use the zone set above even if they ran earlier in
    // the process.
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}
