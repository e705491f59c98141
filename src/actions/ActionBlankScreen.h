#pragma once

#include "actions/ActionKind.h"

#include <functional>

// Covers the screen with the black blank-screen window: brings this application to the front,
// mutes the sound output, switches to the presentation mode that hides everything and locks the
// ways out (as far as the desktop allows), and shows the window with the volume read before. The
// window undoes it all when it closes; a failure of the sound output then is reported through this
// action, to whoever takes its failures.
class ActionBlankScreen : public ActionKind {
public:
    ActionBlankScreen() = default;

    using ActionKind::Constructor;
    void Constructor() override;
    // When this application cannot be brought to the front, nothing changes and the failure is
    // reported (-50, its own message). When there is no blank-screen window, the output's mute state
    // from before and the normal presentation mode come back before the failure is reported.
    void Execute() override;
    bool HasGUI() override { return false; }

    // Everything hidden, with the application menu, process switching, force quit and session
    // termination disabled (4 + 8 + 16 + 32).
    static constexpr std::int32_t kPresentationOptions = 60;

protected:
    QString actionName() const override { return QStringLiteral("BlankScreen"); }

private:
    // What the window runs once it has closed and given the mute state back: reports a failure of
    // the sound output through this action. Nothing for an action that no shared pointer holds.
    std::function<void()> whenEnded();
};
