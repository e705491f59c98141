/*
 * Builds and runs web-address actions from the stored parameters. addressScheme and
 * addressWithoutScheme split "URL" into a scheme (its own, or urlScheme) and the rest. DoURL,
 * maskedAddress, addressToOpen and downloadCommand each recombine those parts with "USER" and
 * "PASS" in their own way. Execute chooses by "SEND" between opening the address and downloading
 * it with curl. downloadCommand calls CheckURL, so building a download or its shell line may
 * rewrite "URL" in the parameters.
 */
#include "actions/ActionShowURL.h"

#include "actions/CommandFailureText.h"
#include "actions/ShellQuote.h"
#include "foundation/Locales.h"
#include "foundation/TarvexGlobals.h"
#include "platform/Date.h"
#include "platform/TextFunctions.h"
#include "platform/UrlOpener.h"
#include "platform/UserFolder.h"

#include <QRegularExpression>
#include <exception>

namespace {
const QString kURL = QStringLiteral("URL");
const QString kUser = QStringLiteral("USER");
const QString kPassword = QStringLiteral("PASS");
const QString kSend = QStringLiteral("SEND");

const QString kCurl = QStringLiteral("curl");

// A value inside a double-quoted string of a curl config: backslash escapes, one line.
QString curlConfigString(const QString& text) {
    // Example: for user a and password x"y the config line reads user = "a:x\"y". The escapes keep
    // a quote or a line break from ending the value early and letting the rest be read as another
    // option.
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QLatin1String("\\\\");
            break;
        case u'"':
            escaped += QLatin1String("\\\"");
            break;
        case u'\n':
            escaped += QLatin1String("\\n");
            break;
        case u'\r':
            escaped += QLatin1String("\\r");
            break;
        case u'\t':
            escaped += QLatin1String("\\t");
            break;
        default:
            escaped += c;
        }
    }
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
} // namespace

void ActionShowURL::Constructor() {
    ActionKind::Constructor();
    Parameter(kUser, QString());
    Parameter(kPassword, QString());
    Parameter(kSend, false);
}

QString ActionShowURL::textParameter(const QString& key) const {
    try {
        return Parameter(key).toString();
    } catch (const std::exception&) {
        return {};
    }
}

bool ActionShowURL::IsValid() {
    return !textParameter(kURL).isEmpty();
}

QString ActionShowURL::withoutScheme(const QString& text, const QString& scheme) {
    return text.startsWith(scheme, Qt::CaseInsensitive) ? text.mid(scheme.size()) : text;
}

qsizetype ActionShowURL::ownSchemeLength(const QString& address) const {
    // RFC 3986: a letter, then letters, digits, "+", "-" and "."; the "//" tells it from a port.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QRegularExpressionMatch match = scheme.match(address);
    return match.hasMatch() ? match.capturedLength() : 0;
}

QString ActionShowURL::addressScheme() const {
    const QString url = textParameter(kURL);
    const qsizetype own = ownSchemeLength(url);
    return own > 0 ? url.left(own) : urlScheme();
}

QString ActionShowURL::addressWithoutScheme() const {
    const QString url = textParameter(kURL);
    return url.mid(ownSchemeLength(url));
}

QString ActionShowURL::DoURL() {
    QString address = addressScheme();
    const QString user = textParameter(kUser);
    const QString password = textParameter(kPassword);
    // A password without a user still gives ":pw@", and a user without a password gives "user:@".
    if (!user.isEmpty() || !password.isEmpty())
        address += user + QLatin1Char(':') + password + QLatin1Char('@');
    return address + addressWithoutScheme();
}

QString ActionShowURL::maskedAddress() const {
    QString address = addressScheme();
    const QString user = textParameter(kUser);
    const QString password = textParameter(kPassword);
    if (!user.isEmpty() || !password.isEmpty()) {
        address += user + QLatin1Char(':');
        // The mask only stands in for a stored password, so "user:@" shows that none is set.
        if (!password.isEmpty())
            address += QLatin1String(CommandFailureText::kPasswordMask);
        address += QLatin1Char('@');
    }
    return address + addressWithoutScheme();
}

void ActionShowURL::CheckURL() {
    if (!IsValid())
        return;
    const QString url = textParameter(kURL);
    // Example: "example.org" becomes "example.org/", while "example.org/a" is kept. The change is
    // written back, so every later read of "URL" sees it.
    if (!url.contains(QLatin1Char('/')))
        Parameter(kURL, QString(url + QLatin1Char('/')));
}

FolderItemPtr ActionShowURL::downloadFile() {
    try {
        const FolderItemPtr desktop = UserFolder::desktop();
        if (!desktop)
            return nullptr;
        const Date now;
        // The year, then month, day, hour, minute and second, each padded to two digits, so the
        // names sort by time. Two downloads within one second get the same name.
        const QString name = QString::number(now.year()) + ZeroPadded(now.month(), 2) +
                             ZeroPadded(now.day(), 2) + ZeroPadded(now.hour(), 2) +
                             ZeroPadded(now.minute(), 2) + ZeroPadded(now.second(), 2) +
                             QStringLiteral(".htm");
        return desktop->child(name);
    } catch (const std::exception&) {
        // Without a file the command still runs; curl then writes to its output, which is dropped.
        return nullptr;
    }
}

ActionShowURL::Download ActionShowURL::downloadCommand() {
    Download download;
    ProgramCommand& command = download.command;
    // Only the bare name here; ExecuteWithoutInteraction replaces it with the path it finds before
    // running.
    command.program = kCurl;
    // Only errors on the error output (no progress meter), and an HTTP error status is a failure
    // rather than an error page saved as the download.
    command.arguments = {QStringLiteral("--silent"), QStringLiteral("--show-error"),
                         QStringLiteral("--fail")};
    // A large download may take its time, but a stalled server must not hold the action for ever:
    // curl gives up when nothing arrives for a minute.
    command.arguments << QStringLiteral("--connect-timeout") << QStringLiteral("60")
                      << QStringLiteral("--speed-limit") << QStringLiteral("1")
                      << QStringLiteral("--speed-time") << QStringLiteral("60");
    // There is no overall limit: the speed settings above are what ends a stalled transfer.
    command.timeoutMs = ProgramCommand::kNoTimeLimit;

    QString line = kCurl + QLatin1Char(' ');
    if (const FolderItemPtr file = downloadFile()) {
        line += QStringLiteral("-o ") + file->shellPath() + QLatin1Char(' ');
        // The shown line uses the file's shell path, and the argument list its absolute path.
        command.arguments << QStringLiteral("-o") << file->absolutePath();
    }
    // curl's error output goes to the log file; our code appends it there after the run.
    if (const FolderItemPtr log = LogTarget())
        line += QStringLiteral("--stderr ") + log->shellPath() + QLatin1Char(' ');
    // CheckURL runs before any address is read, so the shown address and the run address both
    // carry the appended "/".
    CheckURL();
    // The shown line carries the masked address, so ShellEquivalent never exposes the password.
    line += ShellQuote::word(maskedAddress());

    const QString user = textParameter(kUser);
    const QString password = textParameter(kPassword);
    if (!user.isEmpty() || !password.isEmpty()) {
        command.arguments << QStringLiteral("--config") << QStringLiteral("-");
        command.standardInput = (QStringLiteral("user = ") +
                                 curlConfigString(user + QLatin1Char(':') + password) + QLatin1Char('\n'))
                                    .toUtf8();
    }
    // The address goes last and without credentials; curl takes those from the config on its
    // standard input.
    command.arguments << addressScheme() + addressWithoutScheme();
    download.commandLine = line;
    return download;
}

QString ActionShowURL::ShellEquivalent() {
    if (!IsValid())
        return {};
    if (!Parameter(kSend).toBool())
        return QStringLiteral("open ") + ShellQuote::word(maskedAddress());
    return downloadCommand().commandLine;
}

void ActionShowURL::reportLogNotWritten() {
    reportFailure(Replace(localizedString(QStringLiteral("The log file ^0 could not be written.")),
                          QStringLiteral("^0"), LogTargetPath()));
}

void ActionShowURL::ExecuteWithoutInteraction() {
    // Built before curl is looked up, so CheckURL's change to "URL" happens even when curl is
    // missing.
    Download download = downloadCommand();
    const QString shown = QLatin1Char('"') + maskedAddress() + QLatin1Char('"');
    const QString curl = findProgram(kCurl);
    if (curl.isEmpty()) {
        reportProgramMissing(kCurl);
        return;
    }
    download.command.program = curl;
    const CommandResult result = runProgram(download.command);

    const QString password = textParameter(kPassword);
    // Only with a log target and some error output. A failed log write is reported on its own,
    // before any failure of the download itself.
    if (LogTarget() && !result.standardError.isEmpty()) {
        const QString said = CommandFailureText::masked(QString::fromUtf8(result.standardError), password);
        if (!appendToLog(said.toUtf8()))
            reportLogNotWritten();
    }
    if (!result.succeeded()) {
        reportFailure(Replace(Replace(localizedString(QStringLiteral("The download of ^0 failed: ^1")),
                                      QStringLiteral("^0"), shown),
                              QStringLiteral("^1"), CommandFailureText::detail(result, password)));
    }
}

QUrl ActionShowURL::addressToOpen() {
    // The credentials are set as parts of the URL, so that a ":", "@" or "/" in them stays theirs.
    QUrl url(addressScheme() + addressWithoutScheme(), QUrl::TolerantMode);
    const QString user = textParameter(kUser);
    const QString password = textParameter(kPassword);
    if (!user.isEmpty() || !password.isEmpty()) {
        // DecodedMode takes the text literally, so a "%" in a user name or password is not read as
        // an escape.
        url.setUserName(user, QUrl::DecodedMode);
        url.setPassword(password, QUrl::DecodedMode);
    }
    return url;
}

void ActionShowURL::Execute() {
    if (!IsValid()) {
        reportInvalidParameters();
        return;
    }
    if (Parameter(kSend).toBool()) {
        ExecuteWithoutInteraction();
        return;
    }
    const QUrl url = addressToOpen();
    // The check tells the user itself; the report is for the action's own hook.
    if (needsNetworkToOpen() && !TarvexGlobals::Tarvex_CheckNetworkConnection()) {
        reportFailure(Locales::localizedTarvexString(QStringLiteral("kMessageNoNetwork")));
        return;
    }
    // An address that Qt rejects and an opener that refuses it share one report.
    if (!url.isValid() || !UrlOpener::current().openUrl(url)) {
        reportFailure(Replace(localizedString(QStringLiteral("The address ^0 could not be opened.")),
                              QStringLiteral("^0"),
                              QLatin1Char('"') + textParameter(kURL) + QLatin1Char('"')));
    }
}

QString ActionShowURL::ActionDescription() {
    if (!IsValid())
        return {};
    const QString key = Parameter(kSend).toBool() ? QStringLiteral("ShowUrlHTTP1") : actionName();
    // The stored "URL" is shown as typed, with no scheme or credentials added.
    return Replace(localizedString(key), QStringLiteral("^0"),
                   QLatin1Char('"') + textParameter(kURL) + QLatin1Char('"'));
}
