#include "actions/CommandFailureText.h"

QString CommandFailureText::masked(const QString& text, const QString& secret) {
    if (secret.isEmpty())
        return text;
    QString result = text;
    result.replace(secret, QLatin1String(kPasswordMask));
    return result;
}

QString CommandFailureText::detail(const CommandResult& result, const QString& secret) {
    if (result.succeeded())
        return {};
    // Programs end their messages with a line feed and sometimes write several lines: one line reads
    // better in a report.
    const QString said = QString::fromUtf8(result.standardError).simplified();
    if (!said.isEmpty())
        return masked(said, secret);
    if (!result.errorMessage.isEmpty())
        return masked(result.errorMessage, secret);
    return QStringLiteral("exit status %1").arg(result.exitCode);
}
