#pragma once

#include "actions/ActioniTunes.h"

// Sets the running music player's volume to "AVOL" percent (as stored, not clamped: the player
// limits it); does nothing when no player runs. Never launches the player.
class ActioniTunesVolume : public ActioniTunes {
public:
    ActioniTunesVolume() = default;

    using ActioniTunes::Constructor;
    // The common keys, then "AVOL" 50.
    void Constructor() override;
    // The player's answer is not looked at; a run-time failure is reported (-50).
    void Execute() override;
    // The kind text with "AVOL" and " %" for its first "^0".
    QString ActionDescription() override;
    bool IsValid() override { return true; }
    bool HasGUI() override { return true; }

protected:
    QString actionName() const override { return QStringLiteral("iTunesActionVolume"); }
};
