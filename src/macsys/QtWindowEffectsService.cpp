#include "macsys/QtWindowEffectsService.h"

#include "platform/DeletionHold.h"
#include "platform/NestedEventLoop.h"

#include <QEventLoop>
#include <QMargins>
#include <QPropertyAnimation>
#include <QWidget>

void QtWindowEffectsService::setAlpha(QWidget& window, float alpha) {
    window.window()->setWindowOpacity(alpha);
}

std::optional<QRect> QtWindowEffectsService::frameBounds(const QWidget& window) {
    if (!window.isWindow())
        return std::nullopt;
    return window.frameGeometry();
}

std::int32_t QtWindowEffectsService::slideTo(QWidget& window, const QRect& frameBounds) {
    if (!window.isWindow())
        return kParameterError;
    // The frame keeps its thickness: the content is the new frame less the current frame margins.
    const QRect frame = window.frameGeometry();
    const QRect content = window.geometry();
    const QMargins margins(content.left() - frame.left(), content.top() - frame.top(),
                           frame.right() - content.right(), frame.bottom() - content.bottom());
    const QRect target = frameBounds.marginsRemoved(margins);
    if (target.width() <= 0 || target.height() <= 0)
        return kParameterError;
    if (!window.isVisible()) {
        window.setGeometry(target);
        return 0;
    }
    QPropertyAnimation slide(&window, "geometry");
    slide.setDuration(kSlideDurationMs);
    slide.setStartValue(content);
    slide.setEndValue(target);
    slide.setEasingCurve(QEasingCurve::InOutQuad);
    QEventLoop loop;
    QObject::connect(&slide, &QAbstractAnimation::finished, &loop, &QEventLoop::quit);
    // The user's input waits until the window has its new size; but another window's action may
    // wait inside this loop, and the user close this window meanwhile: it goes once the slide has
    // returned, and is not touched after it.
    const DeletionHold hold(&window);
    slide.start();
    const NestedEventLoop nesting;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (hold.deletionAsked())
        return kWindowClosed;
    window.setGeometry(target);
    return 0;
}
