#pragma once

#include "actions/ActioniTunes.h"

// Starts the music player when none runs, waits for it, and makes it play: its current selection,
// or the file that "FILE" names (an absolute path; empty: the selection). Once the player took the
// request, a muted sound output is unmuted.
class ActioniTunesPlay : public ActioniTunes {
public:
    ActioniTunesPlay() = default;

    using ActioniTunes::Constructor;
    // The common keys, then "FILE" empty.
    void Constructor() override;
    // A player that cannot be started, and any run-time failure, are reported (-50, "Invalid Action
    // Parameter(s)"); a started player that does not come onto the bus in time is reported as "The
    // music player did not answer" with its name; a player that refuses the request is not.
    void Execute() override;
    // "" for an invalid action; otherwise the kind text with the quoted file name, or with "the
    // selected song", for its first "^0".
    QString ActionDescription() override;
    bool HasGUI() override { return true; }

protected:
    QString actionName() const override { return QStringLiteral("iTunesActionPlay"); }

private:
    // Sends the play request to the player with that bus name: the file of "FILE" when there is
    // one (whether it exists is the player's matter), else the current selection.
    bool sendPlay(const QString& busName);
};
