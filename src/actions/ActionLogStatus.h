#pragma once

#include "actions/ActionKind.h"
#include "timers/TimersContainer.h"

#include <memory>

// Reports on the timer window it belongs to (its container). Without "EMAIL" it writes the status
// of the window's timer on show at the top of the window's event log; with "EMAIL" it mails either
// that status ("EVTFLG" 0, also logged) or the whole event log (any other "EVTFLG") to the address
// in "URL" with the system's mail program. The container is set by whoever shows the action for a
// window; it is never stored or copied, nor owned: once it is gone the action has none.
class ActionLogStatus : public ActionKind {
public:
    ActionLogStatus() = default;

    using ActionKind::Constructor;
    // The common keys, then "EMAIL" false and "EVTFLG" 0.
    void Constructor() override;

    // Without a container, or mailing without an address: the failure report (-50). Mailing runs
    // mail with the subject and address as arguments and the text on its standard input; what it
    // prints is appended to the "LOGF" file. Whether the mail was delivered is not known; a mail
    // program that is not installed or cannot start is reported.
    void Execute() override;
    // The mail command as sh would run it (display only): the text in single quotes with its single
    // quotes removed, piped into mail with the quoted subject and address, and " >>" with the log
    // file's shell path when there is one. Without a container, or mailing without an address: the
    // failure report and "". Building it takes the text from the window, so with "EVTFLG" 0 it logs.
    QString ShellEquivalent() override;
    // Mailing: the localised "LogStatus1" with the quoted address; otherwise the localised "LogStatus".
    QString ActionDescription() override;
    // Logging is always valid; mailing needs an address (not checked further).
    bool IsValid() override;
    bool HasGUI() override { return true; }

    // The window the action reports on (nullptr: none).
    virtual void ActionContainerSource(TimersContainer* container);
    // The container set last, while it exists; nullptr otherwise.
    TimersContainer* container() const;

protected:
    QString actionName() const override { return QStringLiteral("LogStatus"); }

private:
    TimersContainer* pSrc = nullptr;
    std::weak_ptr<const void> mSrcLifetime;

    // Valid and with a container; the container is looked at only for a valid action.
    bool isReady();
    // The text to mail, from the container, with line ends made line feeds and single quotes removed.
    QString mailText();
    // The subject: "Tarvex Timer Log ", the short date, " - ", the short time of now.
    static QString mailSubject();
};
