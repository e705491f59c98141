/*
 * Builds a toolbar button from an icon picture and its mask, with an optional caption drawn into a
 * backdrop below or to the right of the icon. Each Constructor overload reads the window's
 * composite flag and the caption text size, and the icon overloads then run CreateIcons, which
 * sizes the control through CreateButtonFrame before allocating the state pictures. Painting draws
 * the normal or disabled picture at pXIcon. The mouse handlers draw the pressed picture and use
 * isOutOfRegion to decide whether the release raises Action.
 */
#include "controls/CanvasToolbarItem.h"

#include "gui/Graphics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVariant>

namespace {
// Used whenever captionSize is 0, so the caption is always measured and drawn at a nonzero size.
constexpr int kDefaultCaptionSize = 11;
// Wrapping height for the caption's measure: more than any caption needs.
constexpr int kTallEnough = 100000;
} // namespace

CanvasToolbarItem::CanvasToolbarItem(QWidget* parent) : CanvasBtn(parent) {}

void CanvasToolbarItem::takeCompositeFlag() {
    // A window that composites its content says so with its "Composite" property.
    windowIsComposite = window()->property("Composite").toBool();
}

void CanvasToolbarItem::takeTextSize() {
    mTextSize = captionSize != 0 ? captionSize : kDefaultCaptionSize;
}

// The icon size is the current width, so the width must already be set; CreateButtonFrame may then
// widen or heighten the control for the caption.
void CanvasToolbarItem::Constructor(const PicturePtr& icon, const PicturePtr& mask) {
    takeCompositeFlag();
    takeTextSize();
    CreateIcons(icon, mask, width());
}

void CanvasToolbarItem::Constructor(const PicturePtr& icon, const PicturePtr& mask, const QString& newCaption,
                                    int size) {
    takeCompositeFlag();
    if (!newCaption.isEmpty())
        caption = newCaption;
    takeTextSize();
    CreateIcons(icon, mask, size);
}

void CanvasToolbarItem::Constructor(const PicturePtr&, const QString& newCaption, int) {
    takeCompositeFlag();
    if (!newCaption.isEmpty())
        caption = newCaption;
    takeTextSize();
}

void CanvasToolbarItem::Constructor(const PicturePtr&) {
    takeCompositeFlag();
    takeTextSize();
}

// Example: a left edge at 40 in the window and a width of 30 give 40 + 15 = 55.
int CanvasToolbarItem::Center() const {
    const int left = isWindow() ? x() : mapTo(window(), QPoint(0, 0)).x();
    return static_cast<int>(left + width() / 2.0);
}

void CanvasToolbarItem::Center(int centre) {
    // Example: centre 55 and width 30 give a window left edge of 40; with the parent's origin at x
    // 10 in the window, the control moves to 30.
    const int left = static_cast<int>(centre - width() / 2.0);
    // Left is in the window's coordinates; the control is placed in its parent's.
    const int offset = isWindow() || !parentWidget() ? 0 : parentWidget()->mapTo(window(), QPoint(0, 0)).x();
    move(left - offset, y());
}

void CanvasToolbarItem::CreateIcons(const PicturePtr& icon, const PicturePtr& mask, int size) {
    // Nothing changes when either picture is null or the work pictures cannot be made.
    if (!icon || !mask)
        return;
    PicturePtr work;
    PicturePtr workMask;
    if (!makeWorkPictures(*icon, *mask, size, size, work, workMask))
        return;
    // The frame is sized first, then the three state pictures are allocated as size × size
    // squares.
    CreateButtonFrame(size);
    iconDepressed = newPicture(size, size);
    iconPressed = newPicture(size, size);
    iconDisabled = newPicture(size, size);
    applyWorkPictures(*work, *workMask);
}

void CanvasToolbarItem::CreateButtonFrame(int size) {
    if (caption.isEmpty()) {
        resize(size, size);
        return;
    }
    QFont font = this->font();
    font.setPixelSize(mTextSize);
    const QFontMetricsF metrics(font);
    const auto wrappedHeight = [&](int wrapWidth) {
        return metrics.boundingRect(QRectF(0, 0, wrapWidth, kTallEnough), Qt::TextWordWrap, caption).height();
    };
    const int cw = static_cast<int>(metrics.horizontalAdvance(caption));
    int newWidth = size;
    int newHeight = size;
    int textX = 0;
    int baseline = 0;
    // Caption below the icon. Example: size 32 and a caption 50 wide give width 50, icon at int(25
    // - 16) = 9 and text at 0; a wrapped height of 13 makes th 23, height 32 + 46 = 78 and
    // baseline 55.
    if (captionPosition == 0) {
        if (size < cw) {
            newWidth = cw;
            pXIcon = static_cast<int>(cw / 2.0 - size / 2.0);
            textX = 0;
        } else {
            newWidth = size;
            textX = static_cast<int>(size / 2.0 - cw / 2.0);
        }
        const double th = wrappedHeight(newWidth) + 10;
        newHeight = static_cast<int>(size + 2 * th);
        baseline = static_cast<int>(size + th);
    } else if (captionPosition == 1) {
        // Caption to the right after a 10-pixel gap; the baseline sits half the wrapped text
        // height below the icon's middle.
        newWidth = size + cw + 10;
        newHeight = size;
        textX = size + 10;
        baseline = static_cast<int>(size / 2.0 + wrappedHeight(newWidth) / 2.0);
    }
    resize(newWidth, newHeight);

    PicturePtr frame = newPicture(newWidth, newHeight);
    {
        QPainter painter(&frame->surface());
        Graphics g(painter, newWidth, newHeight);
        g.setFont(font);
        g.drawString(caption, textX, baseline);
    }
    frame->setTransparent(true);
    setBackdrop(frame);
}

void CanvasToolbarItem::Event_Paint(Graphics& g) {
    const PicturePtr icon = isEnabled() ? iconDepressed : iconDisabled;
    if (icon)
        g.drawPicture(*icon, pXIcon, 0);
    Q_EMIT Paint(g);
}

bool CanvasToolbarItem::Event_MouseDown(int x, int y) {
    if (!isEnabled())
        return false;
    Refresh();
    drawOnSurface(iconPressed, pXIcon, 0);
    Q_EMIT mouseDown(x, y);
    return true;
}

void CanvasToolbarItem::Event_MouseDrag(int x, int y) {
    const bool out = IsMouseDraggedOutOfCanvas(x, y);
    // While the pointer stays on the same side, only the signal is raised. On a crossing the
    // surface is refreshed: coming back in redraws the pressed picture and reports false, and
    // going out reports nothing.
    if (out == isOutOfRegion) {
        Q_EMIT mouseDrag(x, y, isOutOfRegion);
        return;
    }
    isOutOfRegion = out;
    Refresh();
    if (!out) {
        drawOnSurface(iconPressed, pXIcon, 0);
        Q_EMIT mouseDrag(x, y, false);
    }
}

void CanvasToolbarItem::Event_MouseUp(int x, int y) {
    Refresh();
    Q_EMIT mouseUp(x, y);
    if (!isOutOfRegion)
        Q_EMIT Action();
    // Reset so that the next press starts out inside the control.
    isOutOfRegion = false;
}
