#pragma once

#include "actions/ActioniTunes.h"

// Would switch the running music player's full-screen visualizer off. Players offer no remote
// control for a visualizer: with a player running, the player is raised and this application
// brought back to the front, then the action reports that the visualizer cannot be switched (-50,
// its own message); with none running it does nothing. Never launches the player.
class ActioniTunesVisualizerOff : public ActioniTunes {
public:
    ActioniTunesVisualizerOff() = default;

    using ActioniTunes::Constructor;
    void Constructor() override;
    void Execute() override;
    // The localised kind text, unchanged.
    QString ActionDescription() override;
    bool IsValid() override { return true; }

protected:
    QString actionName() const override { return QStringLiteral("iTunesActionVisualizerOff"); }
};
