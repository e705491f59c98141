/*
 * Turns texts into sh words for display, leaving plain ASCII words bare and single-quoting
 * everything else.
 */
#include "actions/ShellQuote.h"

namespace {
bool isPlainShellCharacter(QChar c) {
    // Non-ASCII characters are always quoted, even letters that isLetterOrNumber would accept,
    // such as é.
    if (c.unicode() >= 0x80)
        return false;
    return c.isLetterOrNumber() || QStringLiteral("@%+=:,./-_").contains(c);
}
} // namespace

QString ShellQuote::word(const QString& text) {
    if (text.isEmpty())
        return QStringLiteral("''");
    bool plain = true;
    for (const QChar c : text) {
        if (!isPlainShellCharacter(c)) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;
    QString quoted = text;
    // Nothing is special inside single quotes, so each quote closes the quoting, is escaped and
    // reopens it: it's becomes 'it'\''s' once the outer quotes are added.
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString ShellQuote::commandLine(const QString& program, const QStringList& arguments) {
    QStringList words{word(program)};
    for (const QString& argument : arguments)
        words << word(argument);
    return words.join(QLatin1Char(' '));
}
