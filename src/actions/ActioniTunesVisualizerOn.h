#pragma once

#include "actions/ActioniTunes.h"

// Would switch the running music player's full-screen visualizer on. Players offer no remote
// control for a visualizer, so with a player running the action reports that it cannot be done
// (-50, its own message); with none running it does nothing. Never launches the player.
class ActioniTunesVisualizerOn : public ActioniTunes {
public:
    ActioniTunesVisualizerOn() = default;

    using ActioniTunes::Constructor;
    void Constructor() override;
    void Execute() override;
    // The localised kind text, unchanged.
    QString ActionDescription() override;
    bool IsValid() override { return true; }
    // The visualizer-off steps (the player raised, then this application in front), whether or not
    // the action ran or a player runs; failures pass to the caller.
    void ExecuteCancel() override;

protected:
    QString actionName() const override { return QStringLiteral("iTunesActionVisualizerOn"); }
};
