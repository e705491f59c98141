#pragma once

#include "macsys/WindowEffectsService.h"

// Window effects through Qt: the window opacity, and the resize animated with a property animation
// of the window's geometry. The call returns when the animation has ended, so the window has its new
// size as soon as the resize returns; a window not on the screen is resized at once.
class QtWindowEffectsService final : public WindowEffectsService {
public:
    static constexpr int kSlideDurationMs = 200;
    static constexpr std::int32_t kParameterError = -50;
    // The window was closed during the slide; it goes once the caller is back in the event loop.
    static constexpr std::int32_t kWindowClosed = -1;

    void setAlpha(QWidget& window, float alpha) override;
    std::optional<QRect> frameBounds(const QWidget& window) override;
    std::int32_t slideTo(QWidget& window, const QRect& frameBounds) override;
};
