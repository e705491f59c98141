#pragma once

#include "actions/ActioniTunes.h"

// Pauses the music player when one runs; otherwise does nothing. Never launches the player.
class ActioniTunesPause : public ActioniTunes {
public:
    ActioniTunesPause() = default;

    using ActioniTunes::Constructor;
    void Constructor() override;
    // The player's answer is not looked at; a run-time failure is reported (-50).
    void Execute() override;
    // The localised kind text, unchanged.
    QString ActionDescription() override;
    bool IsValid() override { return true; }

protected:
    QString actionName() const override { return QStringLiteral("iTunesActionPause"); }
};
