#pragma once

#include "macsys/PresentationModeService.h"

#include <utility>
#include <vector>

// A presentation mode for tests: records every (mode, options) and answers `status`.
class RecordingPresentationModeService final : public PresentationModeService {
public:
    std::int32_t setMode(std::int32_t mode, std::int32_t options) override {
        calls.emplace_back(mode, options);
        return status;
    }

    std::vector<std::pair<std::int32_t, std::int32_t>> calls;
    std::int32_t status = 0;
};
