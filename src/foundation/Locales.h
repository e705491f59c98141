#pragma once

#include <QString>

// Short forms of the localised-text lookup of the application object, one for each of the tables
// "localizable", "actions", "tarvex", "timerframework" and "actionframework". Each gives the key itself when
// its table has no entry, and raises NilObjectException when there is no application object.
namespace Locales {

// The text of key in the table "localizable".
QString localizedString(const QString& key);
// The text of key in the table "actions".
QString localizedAction(const QString& key);
// The text of key in the table "tarvex".
QString localizedTarvexString(const QString& key);
// The text of key in the table "timerframework" (the timers' own texts).
QString localizedTimerString(const QString& key);
// The text of key in the table "actionframework" (the actions' own texts).
QString localizedActionFrameworkString(const QString& key);

} // namespace Locales
