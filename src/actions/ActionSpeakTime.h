#pragma once

#include "actions/ActionSpeak.h"

// Speaks the current time and date: the localised "ActionSpeakTime1" with the short time for its
// first "^0" and the long date for its first "^1". Each run keeps the sentence in "MESG", which is
// stored with the action until the next run.
class ActionSpeakTime : public ActionSpeak {
public:
    ActionSpeakTime() = default;

    using ActionSpeak::Constructor;
    // As ActionSpeak, then "MESG" empty once more.
    void Constructor() override;
    // Builds the sentence, keeps it in "MESG", then speaks it as ActionSpeak does.
    void Execute() override;
    // Builds and keeps the sentence too, then gives ActionSpeak's command line for it.
    QString ShellEquivalent() override;
    // The localised kind text, unchanged.
    QString ActionDescription() override;
    bool IsValid() override { return true; }
    bool HasGUI() override { return false; }

protected:
    QString actionName() const override { return QStringLiteral("ActionSpeakTime"); }

private:
    // The sentence for now, stored in "MESG".
    void storeSentence();
};
