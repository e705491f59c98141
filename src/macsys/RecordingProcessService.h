#pragma once

#include "macsys/ProcessService.h"

// Processes for tests: answers the list a test sets and records which ones were brought to the
// front or asked to end, answering `frontResult` and `terminateResult`.
class RecordingProcessService final : public ProcessService {
public:
    std::vector<RunningProcess> processes() override { return processList; }
    bool bringToFront(qint64 pid) override {
        broughtToFront.push_back(pid);
        return frontResult;
    }
    bool terminate(qint64 pid) override {
        terminated.push_back(pid);
        return terminateResult;
    }

    std::vector<RunningProcess> processList;
    std::vector<qint64> broughtToFront;
    std::vector<qint64> terminated;
    bool frontResult = true;
    bool terminateResult = true;
};
