/*
 * Sends each public lookup to one named string table through lookUp, which asks the application
 * bundle's localized-string lookup, so the table names appear only here.
 */
#include "foundation/Locales.h"

#include "foundation/ZRKAppBundle.h"

namespace {
QString lookUp(const QString& table, const QString& key) {
    // The bundle is fetched anew on every call, and the third argument is always passed empty.
    return ZRKAppBundle::require().getCFBundleLocalizedString(table, key, QString());
}
} // namespace

namespace Locales {

QString localizedString(const QString& key) {
    return lookUp(QStringLiteral("localizable"), key);
}

QString localizedAction(const QString& key) {
    return lookUp(QStringLiteral("actions"), key);
}

QString localizedTarvexString(const QString& key) {
    return lookUp(QStringLiteral("tarvex"), key);
}

QString localizedTimerString(const QString& key) {
    return lookUp(QStringLiteral("timerframework"), key);
}

QString localizedActionFrameworkString(const QString& key) {
    return lookUp(QStringLiteral("actionframework"), key);
}

} // namespace Locales
