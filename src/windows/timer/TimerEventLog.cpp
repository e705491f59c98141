/*
 * Writes entries into the timer window's styled log field and moves the log's content out. Each
 * entry is built in a separate QTextDocument and inserted at position 0 through insertOnTop, so
 * the newest entry comes first and the view returns to the top. The log can be read as plain text
 * or RTF, mailed to the preferences' address with the outcome logged as a new entry, exported to
 * an RTF file, and printed. The field and the window are held by reference, so both must outlive
 * the log.
 */
#include "windows/timer/TimerEventLog.h"

#include "actions/ActionURLMail.h"
#include "controls/EditTimersEvents.h"
#include "foundation/Locales.h"
#include "gui/Window.h"
#include "platform/Date.h"
#include "platform/DialogService.h"
#include "platform/TextFunctions.h"
#include "storage/AppPreferences.h"
#include "timers/TimerLabel.h"
#include "timers/TimerServiceInterface.h"
#include "windows/host/TimerWindowHost.h"

#include <QSaveFile>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {
const QString kEventLogMailSource = QStringLiteral("Tarvex Timer");
} // namespace

TimerEventLog::TimerEventLog(EditTimersEvents& field, Window& window) : mField(field), mWindow(window) {}

// Inserting a fragment at 0 keeps the block's character formats. The caret and scroll bar are then
// moved to the start, so the new entry is in view even when the user had scrolled down.
QString TimerEventLog::insertOnTop(const QTextDocument& block) {
    QTextCursor cursor(mField.document());
    cursor.setPosition(0);
    cursor.insertFragment(QTextDocumentFragment(&block));
    QTextCursor caret(mField.document());
    caret.setPosition(0);
    mField.setTextCursor(caret);
    mField.verticalScrollBar()->setValue(0);
    // Only the block's text is returned, not the whole log.
    return block.toPlainText();
}

// Example: source "Timer" and message "Done" give a bold line "Timer-<long date> <long time>",
// then "Done" and three line ends, which leave two blank lines above the older entry.
void TimerEventLog::logEvent(const QString& message, const QString& source) {
    const Date now;
    const QString eol = TimerLabel::EndOfLine();
    QTextDocument block;
    QTextCursor cursor(&block);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(source + "-" + now.longDate() + " " + now.longTime() + eol, bold);
    // The empty format ends the bold, so only the header line is bold.
    cursor.insertText(message + eol + eol + eol, QTextCharFormat());
    insertOnTop(block);
}

// The template is localized before "^0" is replaced, so a translation without "^0" shows no event
// name.
void TimerEventLog::logRegisteredEvent(const QString& event, const QString& source) {
    const QString message = Replace(Locales::localizedString(QStringLiteral("Registered Event: ^0")),
                                    QStringLiteral("^0"), Locales::localizedString(event));
    logEvent(message, Locales::localizedString(source));
}

// A null timer, or a timer without a status block, leaves the log untouched and returns an empty
// string.
QString TimerEventLog::logStatus(TimerServiceInterface* timer) {
    if (!timer)
        return {};
    const std::unique_ptr<QTextDocument> block = timer->StatusDescription();
    return block ? insertOnTop(*block) : QString();
}

QString TimerEventLog::content() const {
    return mField.TE_Content(QStringConverter::Utf8);
}

QString TimerEventLog::styledTextRtf() const {
    return mField.styledTextRtf();
}

void TimerEventLog::setStyledTextRtf(const QString& rtf) {
    mField.setStyledTextRtf(rtf);
}

// The body is the field's plain text. An invalid message returns before anything is sent or
// logged.
void TimerEventLog::mail(const AppPreferences& prefs) {
    const QString address = prefs.eventLogSendToMailAddress();
    const auto mail =
        ActionURLMail::messageToSend(address, QStringLiteral("Tarvex Timer - Log"), mField.text());
    if (!mail->IsValid())
        return;
    QString failure;
    // failure is read right after Execute returns, so only an error reported before then is logged
    // as a failure.
    mail->ActionError = [&failure](std::int32_t, const QString& message) { failure = message; };
    mail->Execute();
    if (failure.isEmpty()) {
        logEvent(Replace(Locales::localizedString(QStringLiteral("Event log emailed to: ^0")), "^0", address),
                 kEventLogMailSource);
    } else {
        // "^0" is replaced first, then "^1" with the error message.
        logEvent(Replace(Replace(Locales::localizedString(
                                     QStringLiteral("Event log could not be emailed to ^0: ^1")),
                                 "^0", address),
                         "^1", failure),
                 kEventLogMailSource);
    }
}

void TimerEventLog::exportLog() {
    const Date now;
    // The date's '/' and the time's ':' become '-', so that neither is taken as a path separator
    // in the suggested name.
    const QString name =
        "Tarvex Timer Log " + now.shortDate().replace('/', '-') + " " + now.longTime().replace(':', '-');
    // The RTF is taken before the dialog opens, so the file holds the log as it was when the
    // export was asked.
    const QString rtf = mField.styledTextRtf();
    DialogService::FileRequest request;
    request.suggestedName = name + ".rtf";
    request.defaultSuffix = "rtf";
    request.parent = &mWindow;
    const FolderItemPtr chosen = DialogService::current().chooseFileToSave(request);
    if (!chosen)
        return;
    // The file holds RTF: a name typed without the extension gets it, so that it opens as such.
    const FolderItemPtr file = chosen->withExtension(".rtf");
    if (!file)
        return;
    QSaveFile out(file->absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // write or commit therefore leaves any existing file as it was, and the save's error string
    // becomes the message's explanation.
    if (!out.open(QIODevice::WriteOnly) || out.write(rtf.toUtf8()) < 0 || !out.commit()) {
        DialogService::Message message;
        message.icon = DialogService::Stop;
        message.message = Replace(Locales::localizedString("The event log could not be exported to ^0."),
                                  "^0", file->absolutePath());
        message.explanation = out.errorString();
        message.parent = &mWindow;
        DialogService::current().showMessage(message);
    }
}

void TimerEventLog::pageSetup() {
    // The field's current setup goes to the host's dialog, and the dialog's result is stored back
    // in the field.
    mField.TE_PrintSetup(TimerWindowHost::current().App_PrintSetup(&mWindow, mField.TE_PrintSetup()));
}

void TimerEventLog::print() {
    mField.TE_Print(true);
}
