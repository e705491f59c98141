#pragma once

#include "actions/ActionShowURL.h"

#include <QStringList>
#include <memory>

// Writes an e-mail when a timer fires: "URL" holds the recipient's address, "SUBJ" the subject and
// "BODY" the text. Without "SEND" a "mailto:" address (subject and body percent-encoded) goes to the
// user's default mail application; with "SEND" the system's mail command sends it at once.
//
// mail runs with an argument list ("-s" and the subject, "--", then the recipients) and the body on
// its standard input; its output is appended to the log file by our code when "LOGF" names one.
// ShellEquivalent still shows the command line that does the same through sh. A message that is not
// handed over (mail missing, an error status, a recipient that mail would take for a file or a
// program) is reported and never counted as sent. "USER" and "PASS" are kept but not used.
class ActionURLMail : public ActionShowURL {
public:
    ActionURLMail() = default;

    using ActionShowURL::Constructor;
    // The web kind's keys, then "SUBJ" and "BODY" empty.
    void Constructor() override;

    // A message that the mail command sends at once ("SEND") to address, with subject and body.
    static std::shared_ptr<ActionURLMail> messageToSend(const QString& address, const QString& subject,
                                                        const QString& body);

    // "" when invalid; "open " and the "mailto:" address without "SEND"; the mail command with it.
    QString ShellEquivalent() override;
    // "" when invalid; the localised "ShowUrlMAIL1" ("SEND") or "ShowUrlMAIL" with the quoted "URL".
    QString ActionDescription() override;
    // "URL" is not empty and holds an "@".
    bool IsValid() override;

    // Whether mail takes the recipient as an address: not one that starts with "|" (run as a
    // command), "+" or holds a "/" (appended to as a file). Every sender of mail checks with it.
    static bool isPlainRecipient(const QString& recipient);
    // The recipients of an address text, split at commas and blanks.
    static QStringList recipientsOf(const QString& addresses);
    // The key of the failure text for such a recipient ("^0": the recipient in double quotes).
    static inline const QString kNotAnAddressKey =
        QStringLiteral("^0 is not an address mail can be sent to.");

protected:
    QString actionName() const override { return QStringLiteral("ShowUrlMAIL"); }

    // "mailto:" (unless "URL" starts with it), "URL", "?cc=", then "&subject=" and "&body=" with their values
    // percent-encoded, each only when it is not empty.
    QString DoURL() override;
    // Sends the message with mail and waits for its end.
    void ExecuteWithoutInteraction() override;

    QString urlScheme() const override { return QStringLiteral("mailto:"); }
    // A recipient has a scheme only when it starts with "mailto:" (letter case ignored).
    qsizetype ownSchemeLength(const QString& address) const override;

    QUrl addressToOpen() override;
    // A message can be written without a connection: the mail application sends it later.
    bool needsNetworkToOpen() const override { return false; }

private:
    // "BODY" without its single quotes (so that it fits between the single quotes of the shown
    // command); line ends stay. On a failure, the text as far as it got.
    QString CheckBodyForShell() const;
    // The recipients of "URL", split at commas and blanks.
    QStringList recipients() const;
};
