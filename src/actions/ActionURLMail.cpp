/*
 * Builds and hands over the mail kind's message from "URL", "SUBJ" and "BODY". Without "SEND",
 * DoURL composes a "mailto:" address, which addressToOpen wraps in a QUrl and ShellEquivalent
 * shows after "open". With "SEND", ExecuteWithoutInteraction vets every recipient and then runs
 * mail with an argument list, the body on standard input and its output appended to the log.
 * ShellEquivalent shows the same send as one sh line.
 */
#include "actions/ActionURLMail.h"

#include "actions/CommandFailureText.h"
#include "actions/ShellDoubleQuote.h"
#include "actions/ShellQuote.h"
#include "foundation/BaseObject.h"
#include "platform/TextFunctions.h"

#include <QRegularExpression>
#include <exception>

namespace {
const QString kMailURL = QStringLiteral("URL");
const QString kMailSend = QStringLiteral("SEND");
const QString kSubject = QStringLiteral("SUBJ");
const QString kBody = QStringLiteral("BODY");

const QString kMail = QStringLiteral("mail");
} // namespace

void ActionURLMail::Constructor() {
    ActionShowURL::Constructor();
    Parameter(kSubject, QString());
    Parameter(kBody, QString());
}

// Example: messageToSend("a@b", "Hi", "Text") gives "URL" "a@b", "SUBJ" "Hi", "BODY" "Text" and
// "SEND" true, so ShellEquivalent and ActionDescription take their send branches.
std::shared_ptr<ActionURLMail> ActionURLMail::messageToSend(const QString& address, const QString& subject,
                                                            const QString& body) {
    auto mail = NewObject<ActionURLMail>();
    mail->Parameter(kMailURL, address);
    mail->Parameter(kSubject, subject);
    mail->Parameter(kBody, body);
    mail->Parameter(kMailSend, true);
    return mail;
}

bool ActionURLMail::IsValid() {
    const QString url = textParameter(kMailURL);
    // One "@" anywhere is enough: "a@b, carol" is valid here though "carol" has none.
    return !url.isEmpty() && url.contains(QLatin1Char('@'));
}

QString ActionURLMail::DoURL() {
    // "?cc=" is always there, so subject and body each join with "&". Example: "URL" "a@b",
    // subject "Hi there", empty body gives "mailto:a@b?cc=&subject=Hi%20there".
    QString address = addressScheme() + addressWithoutScheme() + QStringLiteral("?cc=");
    const QString subject = textParameter(kSubject);
    if (!subject.isEmpty())
        address += QStringLiteral("&subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    const QString body = textParameter(kBody);
    if (!body.isEmpty())
        address += QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
    return address;
}

qsizetype ActionURLMail::ownSchemeLength(const QString& address) const {
    return address.startsWith(urlScheme(), Qt::CaseInsensitive) ? urlScheme().size() : 0;
}

QUrl ActionURLMail::addressToOpen() {
    return QUrl(DoURL(), QUrl::TolerantMode);
}

QString ActionURLMail::CheckBodyForShell() const {
    QString body;
    try {
        body = Parameter(kBody).toString();
        // Keeps the shown echo '...' from ending early: "it's" becomes "its". The send path pipes
        // the same stripped text, so both paths agree.
        body.remove(QLatin1Char('\''));
    } catch (const std::exception&) {
        // What was read so far is the body.
    }
    return body;
}

// mail delivers to a recipient that starts with "|" by running it as a command, and to one that
// starts with "+" or holds a "/" by appending to that file: such a recipient is never handed over.
bool ActionURLMail::isPlainRecipient(const QString& recipient) {
    // Example: "|cmd", "+inbox" and "box/a@b" are refused; "a@b" passes.
    return !recipient.startsWith(QLatin1Char('|')) && !recipient.startsWith(QLatin1Char('+')) &&
           !recipient.contains(QLatin1Char('/'));
}

QStringList ActionURLMail::recipientsOf(const QString& addresses) {
    // Static, so the pattern is compiled once. A run of commas and blanks counts as one separator
    // and empty parts are dropped: "a@b,, c@d" gives two recipients.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    return addresses.split(separators, Qt::SkipEmptyParts);
}

QStringList ActionURLMail::recipients() const {
    return recipientsOf(textParameter(kMailURL));
}

QString ActionURLMail::ShellEquivalent() {
    if (!IsValid())
        return {};
    // Without "SEND" the line only opens the mailto: address, quoted by ShellQuote as one word.
    if (!Parameter(kMailSend).toBool())
        return QStringLiteral("open ") + ShellQuote::word(DoURL());
    const DictionaryPtr params = propertiesList();
    QString line;
    // Tests whether the key exists, not whether it has text, so an empty "BODY" still yields "echo
    // '' | ".
    if (params && params->hasKey(kBody))
        line += QStringLiteral("echo '") + CheckBodyForShell() + QStringLiteral("' | ");
    line += kMail + QLatin1Char(' ');
    if (params && params->hasKey(kSubject))
        line += QStringLiteral("-s ") + ShellDoubleQuote::word(textParameter(kSubject)) + QLatin1Char(' ');
    line += ShellDoubleQuote::word(textParameter(kMailURL));
    if (const FolderItemPtr log = LogTarget())
        line += QStringLiteral(" >>") + log->shellPath();
    return line;
}

void ActionURLMail::ExecuteWithoutInteraction() {
    const QString shown = QLatin1Char('"') + textParameter(kMailURL) + QLatin1Char('"');
    const QStringList to = recipients();
    // All recipients are checked before mail is looked for, so one refused recipient stops the
    // whole message and nothing is sent.
    for (const QString& recipient : to) {
        if (!isPlainRecipient(recipient)) {
            reportFailure(Replace(localizedString(kNotAnAddressKey), QStringLiteral("^0"),
                                  QLatin1Char('"') + recipient + QLatin1Char('"')));
            return;
        }
    }
    const QString mail = findProgram(kMail);
    if (mail.isEmpty()) {
        reportProgramMissing(kMail);
        return;
    }

    ProgramCommand command;
    command.program = mail;
    const DictionaryPtr params = propertiesList();
    if (params && params->hasKey(kSubject)) {
        // A line end in the subject would start a header line of its own.
        QString subject = textParameter(kSubject);
        // Example: "Hi\r\nthere" becomes "Hi  there", because each line-end character turns into
        // its own blank.
        subject.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        command.arguments << QStringLiteral("-s") << subject;
    }
    // Whatever a recipient starts with, it is never read as an option.
    command.arguments << QStringLiteral("--") << to;
    // As echo would hand it over: the body and a line end.
    if (params && params->hasKey(kBody))
        command.standardInput = (CheckBodyForShell() + QLatin1Char('\n')).toUtf8();
    const CommandResult result = runProgram(command);

    // A log that cannot be written is reported, yet the exit status is still checked below, so one
    // run can give two reports.
    if (LogTarget() && !result.standardOutput.isEmpty() && !appendToLog(result.standardOutput))
        reportLogNotWritten();
    if (!result.succeeded()) {
        reportFailure(Replace(Replace(localizedString(QStringLiteral("The mail to ^0 could not be sent: ^1")),
                                      QStringLiteral("^0"), shown),
                              QStringLiteral("^1"), CommandFailureText::detail(result)));
    }
}

QString ActionURLMail::ActionDescription() {
    try {
        if (!IsValid())
            return {};
        QString key = actionName();
        if (Parameter(kMailSend).toBool())
            key += QLatin1Char('1');
        return Replace(localizedString(key), QStringLiteral("^0"),
                       QLatin1Char('"') + textParameter(kMailURL) + QLatin1Char('"'));
    } catch (const std::exception&) {
        return {};
    }
}
