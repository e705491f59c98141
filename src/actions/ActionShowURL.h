#pragma once

#include "actions/ActionKind.h"
#include "actions/CommandRunner.h"

#include <QString>
#include <QUrl>

// Opens a web address when a timer fires: "URL" holds the address without its scheme, "USER" and
// "PASS" the credentials placed into it. Without "SEND" the address goes to the user's default
// application for its scheme (after checking that the computer is connected); with "SEND" curl
// fetches it into a time-stamped ".htm" file on the user's Desktop.
//
// curl runs with an argument list; the credentials reach it on its standard input (a curl config
// read through "--config -"), never as an argument, so no other user can read them from the process
// list. ShellEquivalent still shows the command line that does the same through sh, with the password
// masked. A download that fails (curl missing, an error, an HTTP error status) is reported; curl's
// error output is appended to the log file when "LOGF" names one.
//
// Base of the FTP kind (another scheme) and of the mail kind (which keeps Execute and CheckURL).
class ActionShowURL : public ActionKind {
public:
    ActionShowURL() = default;

    using ActionKind::Constructor;
    // The common keys, then "USER" and "PASS" empty and "SEND" false.
    void Constructor() override;

    // Invalid: the failure report and nothing else. "SEND": ExecuteWithoutInteraction; otherwise the
    // address goes to the URL opener.
    void Execute() override;
    // "" when invalid; "open " and the address without "SEND"; the download command with it.
    QString ShellEquivalent() override;
    // "" when invalid; the localised "ShowUrlHTTP1" ("SEND") or kind name with the quoted "URL".
    QString ActionDescription() override;
    // "URL" is not empty.
    bool IsValid() override;
    bool HasGUI() override { return true; }

    // What an address field stores: the text less the scheme at its very start (letter case
    // ignored); a scheme elsewhere in the text, or another scheme, stays.
    static QString withoutScheme(const QString& text, const QString& scheme);

protected:
    QString actionName() const override { return QStringLiteral("ShowUrlHTTP"); }

    // The full address: the scheme, "USER:PASS@" when either is set, then "URL", each as stored.
    // The scheme is "URL"'s own when it has one ("https://..."), else the kind's.
    virtual QString DoURL();
    // Fetches the address with curl and waits for its end.
    virtual void ExecuteWithoutInteraction();
    // A valid action whose "URL" holds no "/" gets one appended (kept in the parameters).
    virtual void CheckURL();

    // "http://"; the FTP kind's "ftp://".
    virtual QString urlScheme() const { return QStringLiteral("http://"); }
    // The length of the scheme the address starts with ("https://" and the like); 0 for none.
    virtual qsizetype ownSchemeLength(const QString& address) const;
    // "URL"'s own scheme, else urlScheme.
    QString addressScheme() const;
    // "URL" without its own scheme.
    QString addressWithoutScheme() const;
    // The address handed to the URL opener.
    virtual QUrl addressToOpen();
    // Whether opening the address needs the network (asked before the opener runs).
    virtual bool needsNetworkToOpen() const { return true; }

    // The text of a parameter; "" when it is missing or on any failure.
    QString textParameter(const QString& key) const;
    // The report of a log file that could not be written.
    void reportLogNotWritten();

private:
    // The download as it is shown and as it runs.
    struct Download {
        QString commandLine;
        ProgramCommand command;
    };
    // Builds both forms at once, so that they name the same file; runs CheckURL on the way.
    Download downloadCommand();
    // DoURL with the password replaced by the mask: what texts show.
    QString maskedAddress() const;
    // The Desktop file a download made now goes to; nil when it cannot be formed.
    static FolderItemPtr downloadFile();
};
