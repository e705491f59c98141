/*
 * Reports on a timer window. The container pointer is paired with a weak lifetime token, so a
 * window that has gone reads as none rather than as a dangling pointer. Execute and
 * ShellEquivalent both check isReady first and then fetch the text from the container, which also
 * logs. Execute either only logs or runs the mail program with an argument list, while
 * ShellEquivalent builds a sh line for display only.
 */
#include "actions/ActionLogStatus.h"

#include "actions/ActionURLMail.h"
#include "platform/Date.h"
#include "platform/TextFunctions.h"

namespace {
const QString kEmail = QStringLiteral("EMAIL");
const QString kEventFlag = QStringLiteral("EVTFLG");
const QString kLogStatusURL = QStringLiteral("URL");
const QString kMailProgram = QStringLiteral("mail");
} // namespace

void ActionLogStatus::Constructor() {
    ActionKind::Constructor();
    Parameter(kEmail, false);
    Parameter(kEventFlag, std::int32_t{0});
}

bool ActionLogStatus::IsValid() {
    // Logging needs only the container, so without "EMAIL" no address is asked for.
    if (!Parameter(kEmail).toBool())
        return true;
    return !Parameter(kLogStatusURL).toString().isEmpty();
}

void ActionLogStatus::ActionContainerSource(TimersContainer* container) {
    pSrc = container;
    // A null container also resets the token, so container() answers nullptr at once.
    mSrcLifetime = container ? container->lifetime() : std::weak_ptr<const void>();
}

TimersContainer* ActionLogStatus::container() const {
    return mSrcLifetime.expired() ? nullptr : pSrc;
}

bool ActionLogStatus::isReady() {
    return IsValid() && container() != nullptr;
}

QString ActionLogStatus::mailText() {
    // "EVTFLG" 0 takes the current status and any other value takes the whole log; both calls go
    // to the container.
    QString text = Parameter(kEventFlag).toInt32() == 0 ? container()->TMCNT_LogAndGet()
                                                        : container()->TMCNT_LogAndGetAll();
    // Whatever line ends the log was written with, mail gets line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The order matters: CRLF is replaced first and becomes one line feed, where running the lone
    // CR step first would give two. Example: "a\r\nb" gives "a\nb".
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // U+2029 and U+2028 are the Unicode paragraph and line separators.
    text.replace(QChar(0x2029), QLatin1Char('\n'));
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    // The text stands between single quotes in the command line.
    text.remove(QLatin1Char('\''));
    return text;
}

QString ActionLogStatus::mailSubject() {
    const Date now;
    return QStringLiteral("Tarvex Timer Log ") + now.shortDate() + QStringLiteral(" - ") + now.shortTime();
}

QString ActionLogStatus::ShellEquivalent() {
    if (!isReady()) {
        reportInvalidParameters();
        return {};
    }
    const QString subject = mailSubject();
    const QString text = mailText();
    // Example: subject "S" and address "x@y" give echo 'TEXT' | mail -s "S" "x@y", with the log
    // redirect added after it.
    QString line = QStringLiteral("echo '") + text + QStringLiteral("' | ") + kMailProgram +
                   QStringLiteral(" -s \"") + subject + QStringLiteral("\" \"") +
                   Parameter(kLogStatusURL).toString() + QStringLiteral("\"");
    if (const FolderItemPtr log = LogTarget())
        line += QStringLiteral(" >>") + log->shellPath();
    return line;
}

void ActionLogStatus::Execute() {
    if (!isReady()) {
        reportInvalidParameters();
        return;
    }
    // Without "EMAIL" the log call is the whole action, and the text it returns is dropped.
    if (!Parameter(kEmail).toBool()) {
        container()->TMCNT_LogAndGet();
        return;
    }
    // The same recipients as the mail action: never one that mail would run or write to.
    const QStringList recipients = ActionURLMail::recipientsOf(Parameter(kLogStatusURL).toString());
    // A single recipient that is not plain stops the action before the mail program is looked for.
    for (const QString& recipient : recipients) {
        if (!ActionURLMail::isPlainRecipient(recipient)) {
            reportFailure(Replace(localizedString(ActionURLMail::kNotAnAddressKey), QStringLiteral("^0"),
                                  QLatin1Char('"') + recipient + QLatin1Char('"')));
            return;
        }
    }
    // The subject and text are taken before the program check, so with "EVTFLG" 0 the status is
    // logged even when mail is missing.
    const QString subject = mailSubject();
    const QString text = mailText();
    const QString program = findProgram(kMailProgram);
    if (program.isEmpty()) {
        reportProgramMissing(kMailProgram);
        return;
    }
    ProgramCommand command;
    command.program = program;
    // "--": an address cannot pass for an option.
    command.arguments = {QStringLiteral("-s"), subject, QStringLiteral("--"),
                         Parameter(kLogStatusURL).toString()};
    // What echo would have piped in: the text and a line feed.
    command.standardInput = (text + QLatin1Char('\n')).toUtf8();
    command.timeoutMs = ProgramCommand::kNoTimeLimit;
    const CommandResult result = runProgram(command);
    // Only a failed start is reported; the exit status is not looked at.
    if (!result.started) {
        reportFailure(result.errorMessage.isEmpty() ? invalidParametersMessage() : result.errorMessage);
        return;
    }
    // Mail's output goes to the "LOGF" file, and a false result from appendToLog is ignored.
    if (!result.standardOutput.isEmpty())
        appendToLog(result.standardOutput);
}

QString ActionLogStatus::ActionDescription() {
    // The address is wrapped in double quotes where the localised text has its ^0 marker.
    if (Parameter(kEmail).toBool())
        return Replace(localizedString(QStringLiteral("LogStatus1")), QStringLiteral("^0"),
                       QStringLiteral("\"") + Parameter(kLogStatusURL).toString() + QStringLiteral("\""));
    return localizedString(actionName());
}
