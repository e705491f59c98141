#pragma once

#include "controls/CanvasBtn.h"

// A picture button that looks and behaves like a toolbar item: a square icon built from a picture
// and its mask, painted at pXIcon over a backdrop that carries the optional caption (below or right
// of the icon). The icon darkens while pressed and fades while the control is disabled; Action is
// raised at the release unless the pointer was last dragged out of the control.
class CanvasToolbarItem : public CanvasBtn {
    Q_OBJECT
public:
    explicit CanvasToolbarItem(QWidget* parent = nullptr);

    // Builds or rebuilds the button from icon and mask, the icon as large as the control is wide.
    virtual void Constructor(const PicturePtr& icon, const PicturePtr& mask);
    // The same with the icon size given; a non-empty caption replaces the current one.
    virtual void Constructor(const PicturePtr& icon, const PicturePtr& mask, const QString& caption,
                             int size);
    // Take the window's composite flag and the caption text size (and a non-empty caption); they
    // build no pictures and leave the size alone.
    virtual void Constructor(const PicturePtr& icon, const QString& caption, int size);
    virtual void Constructor(const PicturePtr& icon);

    // The horizontal centre of the control in its window; setting it moves the control there.
    virtual int Center() const;
    virtual void Center(int x);

    // The text size (points) of the control's drawing surface, for measuring and drawing the caption.
    int textSize() const { return mTextSize; }
    int iconLeft() const { return pXIcon; }
    bool outOfRegion() const { return isOutOfRegion; }

Q_SIGNALS:
    void Action();
    void mouseDown(int x, int y);
    void mouseUp(int x, int y);
    void mouseDrag(int x, int y, bool outside);

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Paint(Graphics& g) override;

    // Sizes the control and its caption, and builds the three state pictures as size × size squares.
    virtual void CreateIcons(const PicturePtr& icon, const PicturePtr& mask, int size);
    // Sets the control's size for the caption and draws the caption into a new backdrop.
    virtual void CreateButtonFrame(int size);

    bool isOutOfRegion = false;
    int pXIcon = 0;

private:
    // Steps shared by the constructors: the window's composite flag, the drawing surface's text size.
    void takeCompositeFlag();
    void takeTextSize();

    int mTextSize = 11;
};
