#pragma once

#include <QRect>
#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

// Window effects: a window's opacity and an animated resize to new frame bounds. The real backend
// uses Qt; tests install a recording one. A backend may raise FunctionNotFoundException when the
// windowing system offers no such effect.
class WindowEffectsService {
public:
    virtual ~WindowEffectsService() = default;

    // Sets the window's opacity, 0 (invisible) to 1 (opaque).
    virtual void setAlpha(QWidget& window, float alpha) = 0;
    // The whole window with its frame and title bar, in global screen coordinates; nullopt when it
    // can't be read (the widget is not a window).
    virtual std::optional<QRect> frameBounds(const QWidget& window) = 0;
    // Resizes the window so that its frame takes the bounds, animated; 0 when it was done.
    virtual std::int32_t slideTo(QWidget& window, const QRect& frameBounds) = 0;

    static WindowEffectsService& current();
    // nullptr goes back to Qt's.
    static void setCurrent(std::shared_ptr<WindowEffectsService> service);
};
