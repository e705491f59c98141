/*
 * Copies the text between double quotes, putting a backslash before each ", \, $ and `; for
 * example, a$b becomes "a\$b".
 */
#include "actions/ShellDoubleQuote.h"

QString ShellDoubleQuote::word(const QString& text) {
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\' || c == u'$' || c == u'`')
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}
