#pragma once

#include "macsys/ProcessService.h"

// The processes of this user as /proc shows them. Only the application's own windows can be brought
// to the front: the desktop decides which program is in front, and a request to raise another
// program's windows is not honoured reliably on Linux, so it answers false.
class LinuxProcessService final : public ProcessService {
public:
    std::vector<RunningProcess> processes() override;
    bool bringToFront(qint64 pid) override;
    bool terminate(qint64 pid) override;
};
