#pragma once

#include "actions/ActionKind.h"

// Speaks the message in "MESG" through the speech service, after unmuting a muted sound output.
class ActionSpeak : public ActionKind {
public:
    ActionSpeak() = default;

    using ActionKind::Constructor;
    // The common keys, then "MESG" empty.
    void Constructor() override;
    // An empty message is reported (-50, "Invalid Action Parameter(s)") and nothing else happens. So
    // is a system without a speech synthesizer (its own message), after the unmuting.
    void Execute() override;
    // "osascript -e 'say" and the double-quoted message, then "'", as it is written on the system
    // that has that command; "" for an empty message. Shown only: nothing runs it.
    QString ShellEquivalent() override;
    // The kind text with the double-quoted message (its first 20 characters and "..." when longer)
    // for its first "^0"; two double quotes when the message is empty.
    QString ActionDescription() override;
    bool IsValid() override;
    bool HasGUI() override { return true; }

    // Longer messages are shortened in the description.
    static constexpr int kShownLength = 20;

protected:
    QString actionName() const override { return QStringLiteral("ActionSpeak"); }
};
