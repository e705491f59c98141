#pragma once

#include "foundation/ZRKAppBundle.h"
#include "storage/AppPreferences.h"

#include <memory>

// The application object. It starts the program once its bundle is open and carries the
// application-wide state that the windows and actions read.
class App : public ZRKAppBundle {
public:
    App();

    // The current application object, or nullptr when there is none.
    static App* current();

    // Creates the Qt application and this object, opens the bundle and runs the event loop until
    // the application quits; returns the exit code.
    static int run(int argc, char** argv);

    // Set just before an action that logs out, restarts, shuts down or quits runs, so that closing
    // windows does not ask whether to quit while timers run.
    bool gQuitSilently = false;

    // The application's preferences, read when the application opens and written when it quits.
    std::shared_ptr<AppPreferences> gAppPref;

protected:
    void Open() override;
    void Close() override;
};
