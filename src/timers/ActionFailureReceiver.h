#pragma once

#include <QString>
#include <functional>
#include <memory>

// Where the failures of the actions that one holder keeps arrive: a timer (its window writes them
// into its event log), a Test button's report (its message box), the application for the start-up
// and quit actions of the preferences. The holder owns its receiver and hands it to every action it
// holds (Action::routeFailuresTo); the action keeps only a weak link. So a failure reaches the
// holder whenever the action reports it, during the run or long after it (a blank screen that the
// user ends), as long as the holder exists; and it never reaches another holder.
class ActionFailureReceiver {
public:
    using Take = std::function<void(const QString& message)>;

    explicit ActionFailureReceiver(Take take);
    ActionFailureReceiver(const ActionFailureReceiver&) = delete;
    ActionFailureReceiver& operator=(const ActionFailureReceiver&) = delete;

    // A receiver to be owned by its holder.
    static std::shared_ptr<ActionFailureReceiver> make(Take take);

    // Hands message to the holder.
    void take(const QString& message) const;

private:
    Take mTake;
};
