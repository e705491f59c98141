/*
 * Paints and builds the state pictures of a picture button. RefreshButton draws one of them onto
 * the surface. applyIconAndMask scales an icon and its mask into work pictures, then fills the
 * existing normal, pressed and disabled pictures from them.
 */
#include "controls/CanvasBtn.h"

#include <QColor>

CanvasBtn::CanvasBtn(QWidget* parent) : Canvas(parent) {}

void CanvasBtn::RefreshButton(int state) {
    switch (state) {
    case 0:
        drawOnSurface(iconDepressed, 0, 0);
        break;
    case 1:
        drawOnSurface(iconPressed, 0, 0);
        break;
    case 2:
        drawOnSurface(iconDisabled, 0, 0);
        break;
    default:
        break;
    }
}

void CanvasBtn::Destructor() {
    iconDepressed.reset();
    iconDisabled.reset();
    iconPressed.reset();
}

bool CanvasBtn::IsMouseDraggedOutOfCanvas(int x, int y) {
    return x < 0 || x > width() || y < 0 || y > height();
}

void CanvasBtn::CenterGraphicElement(int elementWidth, int elementHeight) {
    // The halves are truncated separately. Width 50 with an element of 20 gives 25 - 10 = 15,
    // while an element of 21 gives int(25 - 10.5) = 14.
    IconXPos = static_cast<int>(static_cast<int>(width() / 2.0) - elementWidth / 2.0);
    IconYPos = static_cast<int>(static_cast<int>(height() / 2.0) - elementHeight / 2.0);
}

bool CanvasBtn::makeWorkPictures(const Picture& icon, const Picture& mask, int width, int height,
                                 PicturePtr& work, PicturePtr& workMask) const {
    if (width <= 0 || height <= 0)
        return false;
    work = newPicture(width, height);
    workMask = newPicture(width, height);
    // If either image could not be made, the recipe stops before any state picture is touched.
    if (work->image().isNull() || workMask->image().isNull())
        return false;
    work->drawPicture(icon, 0, 0, width, height, 0, 0, icon.width(), icon.height());
    workMask->drawPicture(mask, 0, 0, width, height, 0, 0, mask.width(), mask.height());
    return true;
}

void CanvasBtn::applyWorkPictures(Picture& work, Picture& workMask) {
    if (!iconDepressed || !iconPressed)
        return;
    // Each state picture shows the icon, cut out by the mask.
    for (const PicturePtr& state : {iconDepressed, iconPressed, iconDisabled}) {
        if (!state)
            continue;
        state->drawPicture(work, 0, 0);
        state->mask(true)->drawPicture(workMask, 0, 0);
    }
    // Pressed: a black veil of opacity 120/255 leaves 135/255 of every colour channel.
    work.fill(QColor(0, 0, 0));
    work.mask(true)->fill(QColor(135, 135, 135));
    iconPressed->drawPicture(work, 0, 0);
    // Disabled: the mask moves toward white with opacity 135/255, leaving 120/255 of the opacity.
    if (iconDisabled) {
        work.fill(QColor(255, 255, 255));
        work.mask(true)->fill(QColor(120, 120, 120));
        // Only the disabled picture's mask is drawn over, so its colours stay and only its opacity
        // drops.
        iconDisabled->mask(true)->drawPicture(work, 0, 0);
    }
}

void CanvasBtn::applyIconAndMask(const PicturePtr& icon, const PicturePtr& mask, int width, int height) {
    if (!icon || !mask)
        return;
    PicturePtr work;
    PicturePtr workMask;
    if (!makeWorkPictures(*icon, *mask, width, height, work, workMask))
        return;
    applyWorkPictures(*work, *workMask);
}
