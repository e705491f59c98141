#pragma once

#include "timers/Action.h"

// Plays a sound file through the desktop's alert-sound player, "NTMS" times (Int32, default 1;
// values below 2 give one play), each play starting more than 60 ticks after the previous one,
// with the event loop running in between so that ExecuteCancel can end the repeats. The repeats
// also end when the application is ending (a termination signal, the session's end, a quit while
// they wait), so that no ringing holds the program. "NTMS" read from a file (a timer's settings,
// the preferences) is brought into the counts the ring-count menu offers, 1 to kMostRings: a
// value outside is never used, and the system log says so; a count set later never rings more
// than kMostRings times either. "SPTM" (Int32,
// default 1) is kept with the action and never read. "URL" holds the sound file's absolute path.
//
// The timers use it for their chime and for the default action of the count-down and the alarm
// clock: NewObject<ActionPlaySystemSnd>(), Parameter("URL", path), ActionTime / ActionDate, Execute.
// Execute returns when the last play has started; failures go to ActionError with code -50, among
// them "There is no sound output on this computer." when the player can make no sound here (then
// nothing is played and the timer that runs the action goes on).
class ActionPlaySystemSnd : public Action {
public:
    ActionPlaySystemSnd() = default;

    using Action::Constructor;
    void Constructor() override;

    // The most rings the ring-count menu offers.
    static constexpr std::int32_t kMostRings = 5;

    void Execute() override;
    // The element's or the dictionary's values, then "NTMS" brought into range.
    void XmlRead(const XmlNode& element) override;
    using Action::propertiesList;
    void propertiesList(const DictionaryPtr& dict) override;
    // The file named by "URL"; nil when "URL" is empty or the file does not exist.
    FolderItemPtr ActionTarget() override;
    // The localised kind text with the target's name in double quotes; "" without a target.
    QString ActionDescription() override;
    bool IsValid() override;
    bool HasGUI() override { return true; }
    // Ends the repeats after the current play; nothing when not repeating.
    void ExecuteCancel() override;
    bool IsRunning() override { return pIsRunning; }

    // The beep-before option can't be switched on for this kind: the setter ignores its argument.
    using Action::playAlertBeforeExec;
    void playAlertBeforeExec(bool value) override;

protected:
    QString actionName() const override { return QStringLiteral("PlaySystemSound"); }

private:
    // Whether the alert-sound player can make any sound here.
    static bool hasSoundOutput();
    // Whether the alert-sound player can play the file.
    static bool canPlaySystemSound(const FolderItem& item);
    // Replaces a stored "NTMS" outside 1 … kMostRings by the nearest count of the menu.
    void bringRingsIntoRange();

    bool pStopAction = false;
    bool pIsRunning = false;
};
