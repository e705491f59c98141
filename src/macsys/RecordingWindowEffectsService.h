#pragma once

#include "macsys/WindowEffectsService.h"

#include <QWidget>
#include <utility>
#include <vector>

// Window effects for tests: records the opacities and slides asked for. A slide answered with status
// 0 resizes the window at once, without an animation; `boundsReadable` false makes the frame bounds
// unreadable.
class RecordingWindowEffectsService final : public WindowEffectsService {
public:
    void setAlpha(QWidget& window, float alpha) override { alphas.emplace_back(&window, alpha); }
    std::optional<QRect> frameBounds(const QWidget& window) override {
        if (!boundsReadable)
            return std::nullopt;
        return window.frameGeometry();
    }
    std::int32_t slideTo(QWidget& window, const QRect& bounds) override {
        slides.emplace_back(&window, bounds);
        if (slideStatus == 0) {
            const QRect frame = window.frameGeometry();
            const QRect content = window.geometry();
            window.setGeometry(bounds.adjusted(content.left() - frame.left(), content.top() - frame.top(),
                                               content.right() - frame.right(),
                                               content.bottom() - frame.bottom()));
        }
        return slideStatus;
    }

    std::vector<std::pair<QWidget*, float>> alphas;
    std::vector<std::pair<QWidget*, QRect>> slides;
    bool boundsReadable = true;
    std::int32_t slideStatus = 0;
};
