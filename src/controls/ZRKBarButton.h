#pragma once

#include "controls/CanvasBtn.h"

#include <QAction>
#include <memory>

// A small push button drawn only by swapping its backdrop: the normal picture, the pressed picture
// while the mouse button is held down over it, and Action when the mouse button is released over
// it. Its holder answers Open by handing it its pictures (setIcons).
class ZRKBarButton : public CanvasBtn {
    Q_OBJECT
public:
    explicit ZRKBarButton(QWidget* parent = nullptr);

    // Fills the state pictures from normal, pressed and disabled (normal when disabled is nil),
    // each scaled to the control's size, and shows the picture of the current state. Nothing happens
    // when normal or pressed is nil, nor before Open. The pictures stay the caller's, though normal
    // and pressed are marked Transparent.
    virtual void setIcons(const PicturePtr& normal, const PicturePtr& pressed, const PicturePtr& disabled);
    // Builds the three state pictures from one icon and its mask (the icon-and-mask recipe) without
    // changing the picture shown; the new pictures show from the next mouse event.
    virtual void setIcons(const PicturePtr& icon, const PicturePtr& mask);

    // True while the mouse button is down and the pointer is over the button.
    bool isPressed() const { return mIsPressed; }

Q_SIGNALS:
    void Action();

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Open() override;

private:
    // Shows the picture of the current state as the backdrop.
    void draw();
    void create(const PicturePtr& icon, const PicturePtr& mask);

    bool mIsPressed = false;
    int mXIcon = 0;
    std::unique_ptr<QAction> mMenu;
};
