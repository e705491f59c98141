/*
 * Runs a three-state picture button. Event_Open makes blank pressed, normal and disabled pictures
 * of the control's size, setIcons paints the caller's pictures into them, and draw picks one as
 * the backdrop from mIsPressed and the enabled state. The mouse handlers keep mIsPressed in step
 * with the pointer and emit Action on a release inside the button.
 */
#include "controls/ZRKBarButton.h"

#include <QColor>

ZRKBarButton::ZRKBarButton(QWidget* parent) : CanvasBtn(parent) {}

void ZRKBarButton::Event_Open() {
    iconPressed = newPicture(width(), height());
    iconDepressed = newPicture(width(), height());
    iconDisabled = newPicture(width(), height());
    Q_EMIT Open();
}

void ZRKBarButton::setIcons(const PicturePtr& normal, const PicturePtr& pressed, const PicturePtr& disabled) {
    if (!normal || !pressed)
        return;
    normal->setTransparent(true);
    pressed->setTransparent(true);
    const int w = width();
    const int h = height();
    // Each state picture: cleared to white, then the caller's picture scaled over the whole control.
    const auto fillFrom = [w, h](Picture& state, const Picture& source) {
        state.fill(Qt::white);
        state.drawPicture(source, 0, 0, w, h, 0, 0, source.width(), source.height());
    };
    // Each state picture is checked before use, so a call before Event_Open returns without
    // drawing anything.
    if (!iconPressed)
        return;
    fillFrom(*iconPressed, *pressed);
    iconPressed->setTransparent(true);
    if (!iconDepressed)
        return;
    fillFrom(*iconDepressed, *normal);
    iconDepressed->setTransparent(true);
    if (!iconDisabled)
        return;
    // Without Transparent: the disabled picture draws its white opaque.
    fillFrom(*iconDisabled, disabled ? *disabled : *normal);
    draw();
}

void ZRKBarButton::setIcons(const PicturePtr& icon, const PicturePtr& mask) {
    create(icon, mask);
}

void ZRKBarButton::create(const PicturePtr& icon, const PicturePtr& mask) {
    applyIconAndMask(icon, mask, width(), height());
}

void ZRKBarButton::draw() {
    // The pressed state wins over disabled, and a missing disabled picture falls back to the
    // normal one.
    if (mIsPressed)
        setBackdrop(iconPressed);
    else if (!isEnabled() && iconDisabled)
        setBackdrop(iconDisabled);
    else
        setBackdrop(iconDepressed);
}

bool ZRKBarButton::Event_MouseDown(int, int) {
    mIsPressed = true;
    draw();
    return true;
}

void ZRKBarButton::Event_MouseDrag(int x, int y) {
    // Dragging out shows the normal picture, and dragging back in shows the pressed one again.
    mIsPressed = !IsMouseDraggedOutOfCanvas(x, y);
    draw();
}

void ZRKBarButton::Event_MouseUp(int x, int y) {
    // The holder's handler runs with the pressed picture still shown.
    if (!IsMouseDraggedOutOfCanvas(x, y))
        Q_EMIT Action();
    mIsPressed = false;
    draw();
}
