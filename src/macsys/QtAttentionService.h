#pragma once

#include "macsys/AttentionService.h"

// The desktop's attention flag on the application's windows (QApplication::alert, shown until the
// window is activated). Without a visible window there is nothing to flag and start answers false.
class QtAttentionService final : public AttentionService {
public:
    bool start() override;
    bool stop() override;
};
