#pragma once

#include "macsys/AttentionService.h"

// An attention request for tests: counts the starts and stops and answers what a test sets.
class RecordingAttentionService final : public AttentionService {
public:
    bool start() override {
        ++starts;
        return startResult;
    }
    bool stop() override {
        ++stops;
        return stopResult;
    }

    int starts = 0;
    int stops = 0;
    bool startResult = true;
    bool stopResult = true;
};
