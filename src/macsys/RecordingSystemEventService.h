#pragma once

#include "macsys/SystemEventService.h"

#include <vector>

// System events for tests: records every event and answers `result`.
class RecordingSystemEventService final : public SystemEventService {
public:
    bool send(Event event) override {
        sent.push_back(event);
        return result;
    }

    std::vector<Event> sent;
    bool result = true;
};
