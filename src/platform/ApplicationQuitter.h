#pragma once

#include <memory>

// Asks the running application to quit. The real quitter goes through Qt's quit, so the windows'
// usual close handling runs first and may refuse; tests install a RecordingApplicationQuitter, so
// that no test ends the test program.
class ApplicationQuitter {
public:
    virtual ~ApplicationQuitter() = default;

    // Asks the application to quit with the exit code; returns at once.
    virtual void quit(int exitCode) = 0;

    // The quitter in use; Qt's unless another was installed.
    static ApplicationQuitter& current();
    // nullptr goes back to Qt's.
    static void setCurrent(std::shared_ptr<ApplicationQuitter> quitter);
};
