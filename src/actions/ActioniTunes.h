#pragma once

#include "actions/FileTargetAction.h"

#include <cstdint>

// Common base of the music-player kinds. The player is a remote-controlled music player on the
// session bus (see MediaPlayerService); "URL" is the located player application (a desktop file or
// a program), empty while none was located. A bare ActioniTunes is made only to let the user locate
// the player; it does nothing when executed.
//
// The player that an action addresses is the running player that the located application names,
// or, when none is located, the first player that runs. The player runs when it is on the bus;
// nothing is cached, every test asks the bus again.
class ActioniTunes : public FileTargetAction {
public:
    ActioniTunes() = default;

    using FileTargetAction::Constructor;
    void Constructor() override;
    // Does nothing.
    void Execute() override {}
    // The localised kind name.
    QString ActionDescription() override;
    // The located player is there, or a player runs.
    bool IsValid() override;
    // Lets the user locate the player application; a cancel or a file that is no application shows
    // "This is not the right kind of file" and keeps "URL".
    void ActionDialog_SelectTarget() override;

    // Launches the located player when no player runs; true when one ran already or was launched
    // (and, with wait, came onto the bus within kLaunchWaitTicks). false for an invalid action, a
    // player that could not be started or a wait that ran out or was ended by a quit. Once the
    // launched player is there, this application comes back to the front. The wait sleeps until a
    // player comes onto the bus, its deadline or a quit.
    virtual bool iTunes_Launch(bool wait);
    // Asks the player to quit; the answer is not looked at.
    virtual void iTunes_Close();

    // How long a launch waits for the player: 100 seconds; exactly this long still waits.
    static constexpr std::int64_t kLaunchWaitTicks = 6000;

protected:
    QString actionName() const override { return QStringLiteral("iTunesAction"); }
    // A program or desktop file (ApplicationFiles::isApplication).
    bool OpenDialogIsSelectionRight(const FolderItemPtr& item) override;

    // true raises the player's window; the player cannot be lowered, so false does nothing.
    virtual void iTunes_BringToFront(bool value);
    // The player's full-screen visualizer has no remote control here: nothing is switched. Switching
    // off still raises the player and then brings this application back to the front. Always
    // answers false (not switched), for the kinds to report.
    virtual bool iTunes_VisualizerEnable(bool value);

    // The bus name of the running player this action addresses; "" when none runs.
    QString playerBusName();
    // The bus name of the first player that runs, whatever "URL" names; "" when none runs.
    static QString anyPlayerBusName();
    // The failure report for the visualizer, with its own message.
    void reportVisualizerUnavailable();
    // The failure report of a launch that answered false: "The music player did not answer" with
    // the player's name when the launched player never came onto the bus, else "Invalid Action
    // Parameter(s)".
    void reportLaunchFailure();

private:
    // The name the located player goes by on the bus; "" when none is located.
    QString locatedPlayer();

    // The last launch started the player, which did not come onto the bus before the deadline.
    bool mLaunchUnanswered = false;
};
