/*
 * Forwards window effects to WindowEffectsService. A missing service leaves the opacity unchanged
 * and makes slideResize return false.
 */
#include "macsys/ZRK_LibWindow.h"

#include "macsys/WindowEffectsService.h"
#include "platform/RuntimeException.h"

#include <QWidget>
#include <exception>
#include <optional>

namespace ZRK_LibWindow {
void transparency(QWidget& window, float alpha) {
    // The negated test also drops NaN, for which both comparisons are false.
    if (!(alpha >= 0.0f && alpha <= 1.0f))
        return;
    try {
        WindowEffectsService::current().setAlpha(window, alpha);
    } catch (const FunctionNotFoundException&) {
    }
}

bool slideResize(QWidget& window, std::int32_t width, std::int32_t height) {
    try {
        WindowEffectsService& effects = WindowEffectsService::current();
        std::optional<QRect> bounds = effects.frameBounds(window);
        if (!bounds)
            return false;
        // The frame grows by the content's change: with content 400 high, a frame bottom at 500
        // and height 600, the bottom becomes 700. Top and left stay as they are.
        bounds->setBottom(bounds->bottom() + height - window.height());
        bounds->setRight(bounds->right() + width - window.width());
        return effects.slideTo(window, *bounds) == 0;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace ZRK_LibWindow
