#pragma once

#include "actions/ActioniTunes.h"

// Stops the running music player and, with "QUIT" true, then asks it to quit. A player that does
// not run is neither launched nor asked anything.
class ActioniTunesStop : public ActioniTunes {
public:
    ActioniTunesStop() = default;

    using ActioniTunes::Constructor;
    // The common keys, then "QUIT" false.
    void Constructor() override;
    // Answers of the player are not looked at; a run-time failure is reported (-50).
    void Execute() override;
    // The kind text with "then quit the application" for its first "^0" when "QUIT" is true; without
    // the "^0" and trimmed otherwise.
    QString ActionDescription() override;
    bool IsValid() override { return true; }
    bool HasGUI() override { return true; }

protected:
    QString actionName() const override { return QStringLiteral("iTunesActionStop"); }
};
