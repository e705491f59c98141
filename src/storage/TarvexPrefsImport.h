#pragma once

#include "platform/FolderItem.h"
#include "storage/PreferencesImport.h"
#include "timers/Action.h"

#include <QString>
#include <QStringList>

// The one-time import of the previous major version's preferences: the binary file
// "Tarvex Timer.prf" (section "3.0.0") and the action files "startup.xml" and "exit.xml" in the
// preferences folder "Tarvex"/"Timer". The application installs it with
// PreviousPreferencesImport::setCurrent before it creates its preferences; the store runs it each
// time it falls back to its defaults.
//
// The import is all or nothing. Everything is read and checked before the first value goes into
// the store; a previous file that cannot be read, is damaged or has no section "3.0.0" imports
// nothing, keeps the folder for a later try and says why in lastMessage(). Only a complete import
// deletes the folder. The previous administrator password is not carried over.
class TarvexPrefsImport : public PreviousPreferencesImport {
public:
    enum class Outcome {
        NotRun,
        NoPreviousFile, // no folder, or no "Tarvex Timer.prf" in it
        Imported,
        Failed, // a previous file is there but could not be imported; the folder stays
    };

    bool importInto(AppPreferences& preferences) override;

    // How the last import went, and why when it failed (or when the imported folder stayed).
    Outcome lastOutcome() const { return mOutcome; }
    const QString& lastMessage() const { return mMessage; }

    // The action of an action file: "rootAction" whose first child is "ACTION" with the kind name in
    // its "NAME" attribute and a child element per parameter. A new ActionNone for a missing file
    // and for anything else; never nullptr. When problems is given, the reason is appended to it.
    static ActionPtr _createActionForData(const FolderItemPtr& file, QStringList* problems = nullptr);

private:
    bool _checkForOldPrefFile(AppPreferences& preferences);

    Outcome mOutcome = Outcome::NotRun;
    QString mMessage;
};
