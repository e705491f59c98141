#pragma once

#include "platform/ApplicationQuitter.h"

// Quits through QCoreApplication: with exit code 0 the application's quit, which closes the windows
// first (each may refuse); with another code the event loop ends with that code.
class QtApplicationQuitter final : public ApplicationQuitter {
public:
    void quit(int exitCode) override;
};
