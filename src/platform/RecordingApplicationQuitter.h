#pragma once

#include "platform/ApplicationQuitter.h"

#include <functional>
#include <vector>

// A quitter for tests: records the exit code of every request and quits nothing. onQuit (when set)
// runs at each request.
class RecordingApplicationQuitter final : public ApplicationQuitter {
public:
    void quit(int exitCode) override {
        exitCodes.push_back(exitCode);
        if (onQuit)
            onQuit();
    }

    std::vector<int> exitCodes;
    std::function<void()> onQuit;
};
