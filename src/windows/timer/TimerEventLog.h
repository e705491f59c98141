#pragma once

#include <QString>

class AppPreferences;
class EditTimersEvents;
class QTextDocument;
class TimerServiceInterface;
class Window;

// The timer window's event log: the styled field below the timers that keeps what happened, the
// newest entry on top. It writes events and the timers' status blocks into the field, mails the
// log when the preferences ask for it (reporting the outcome in the log itself), exports it as an
// RTF file and prints it. The window owns the field; the log works on it.
class TimerEventLog {
public:
    TimerEventLog(EditTimersEvents& field, Window& window);

    // Puts the styled block on top of the log and returns its plain text.
    QString insertOnTop(const QTextDocument& block);
    // An entry: the source with the date and time in bold, then the message.
    void logEvent(const QString& message, const QString& source);
    // The entry "Registered Event: ^0" for event, both texts looked up in the table "localizable".
    void logRegisteredEvent(const QString& event, const QString& source);
    // The timer's status block on top of the log; its text ("" without a timer or a block).
    QString logStatus(TimerServiceInterface* timer);
    // The whole log as plain text.
    QString content() const;
    // The whole log as styled text (RTF), as the document keeps it.
    QString styledTextRtf() const;
    void setStyledTextRtf(const QString& rtf);

    // Mails the log to the preferences' address (its moment has come and the schedule has moved
    // on) and enters the outcome; an address the mail would refuse sends nothing.
    void mail(const AppPreferences& prefs);

    // Asks for a file and writes the log there as RTF, the name ending in ".rtf"; a failed write is
    // shown to the user.
    void exportLog();
    // The page setup of the log's printing, asked of the user.
    void pageSetup();
    void print();

private:
    EditTimersEvents& mField;
    Window& mWindow;
};
