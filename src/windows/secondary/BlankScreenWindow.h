#pragma once

#include "gui/Window.h"

#include <cstdint>
#include <functional>

// The black window that covers the main screen while the blank-screen action is in force. A click
// ends it; when the protection preference asks for it, only after the administrator's password was
// given. Until then every close is refused, also the application's quit (the end of the session
// excepted). Closing gives back the sound output's mute state from before and the normal
// presentation mode. When nobody can ask for the password (no authentication agent, no system bus)
// the window says so and ends, so that the user is never locked out.
// One window at a time, reached through instance(); it deletes itself when closed.
class BlankScreenWindow : public Window {
    Q_OBJECT
public:
    // The open window, or a new one.
    static BlankScreenWindow* instance();
    // The open window or nil.
    static BlankScreenWindow* openInstance();

    ~BlankScreenWindow() override;

    // Shows the window over the whole main screen, keeps the volume and the mute state from before
    // the blank screen (the first one's, when it is shown again while up) and moves the pointer to
    // the screen's bottom-right corner. ended (the last one given) runs once the window has closed
    // and given the mute state back: the action that blanked the screen tells what failed then.
    void Display(std::int32_t volume, bool outputWasMuted, std::function<void()> ended = {});

    std::int32_t originalVolume() const { return pOrigVolume; }

protected:
    // A click anywhere: asks for the password when the preference wants it, then closes.
    virtual bool Event_MouseDown(int x, int y);
    bool Event_CancelClose() override;
    void Event_Close() override;

    void mousePressEvent(QMouseEvent* event) override;

private:
    BlankScreenWindow();
    // Asks for the administrator's password with the window out of the way of the system's dialog.
    std::int32_t askForPassword();
    void stayOnTop(bool onTop);

    bool canClose = false;
    std::int32_t pOrigVolume = 0;
    bool mOutputWasMuted = false;
    std::function<void()> mEnded;
};
