#pragma once

#include "actions/FileTargetAction.h"
#include "platform/SoundPlayback.h"

// Plays the sound file named by "URL" in the background through the sound-file player and returns
// at once. A file with a picture or video track is not played, and nothing is reported for it. The
// playback is a run-time field: never saved or copied, replaced by every Execute, dropped by
// ExecuteCancel and ended when the action is released.
class ActionPlaySnd : public FileTargetAction {
public:
    ActionPlaySnd() = default;

    using FileTargetAction::Constructor;
    void Constructor() override;

    // A missing target and any failure while opening are reported (-50, "Invalid Action
    // Parameter(s)"), and so is a player that can make no sound here (-50, "There is no sound
    // output on this computer."); a playback that does not start is not.
    void Execute() override;
    bool HasGUI() override { return true; }
    // Stops and drops a playing sound; a finished one stays until the next Execute.
    void ExecuteCancel() override;
    // The sound is playing now; false without a playback and on any failure.
    bool IsRunning() override;

protected:
    QString actionName() const override { return QStringLiteral("PlaySound"); }
    // The sound kinds show the file's plain name.
    QString targetShownName(const FolderItem& item) const override { return item.name(); }

private:
    // True when there is a playback and its file has no picture or video track.
    bool canMoviePlay() const;

    SoundPlaybackPtr pSoundTargetMovie;
};
