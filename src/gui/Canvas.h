#pragma once

#include "platform/Control.h"
#include "platform/Picture.h"

#include <QWidget>
#include <functional>
#include <vector>

class Graphics;

// The framework's canvas control: a control with its own drawing surface. A paint shows the
// backdrop picture at the top-left corner at its own size, then runs the control's paint hook
// (Event_Paint, which by default raises Paint to the holder), then whatever was drawn onto the
// surface since the last refresh (drawOnSurface).
//
// Mouse: a press of the left button runs Event_MouseDown (by default the holder's onMouseDown);
// when it answers true the control captures the mouse, and the following moves and the release
// come to Event_MouseDrag and Event_MouseUp, also outside the control. Coordinates are points
// relative to the control's top-left corner. A disabled control gets no mouse events.
class Canvas : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    // The picture drawn as the background; nil for none. Setting it shows it at the next paint.
    PicturePtr backdrop() const { return mBackdrop; }
    void setBackdrop(PicturePtr picture);

    // Draws picture onto the drawing surface at (x, y) now: it stays on top of the next paints until
    // the next Refresh.
    void drawOnSurface(PicturePtr picture, int x, int y);
    // Repaints the control at once: backdrop, then the paint hook; forgets what was drawn onto the
    // surface.
    void Refresh();

    // The screen's pixel ratio for this control: pictures made for it hold that many pixels per point.
    qreal pixelRatio() const;
    // A new white 32-bit picture of width × height points for this control's screen.
    PicturePtr newPicture(int width, int height) const;
    // A picture from the application bundle at this control's size and screen, or nil (BundlePicture).
    PicturePtr bundlePicture(const QString& name, const QString& type) const;

    // The holder's answer to a mouse-down: true captures the mouse. Unset, the press is not captured.
    std::function<bool(int x, int y)> onMouseDown;

Q_SIGNALS:
    void Open();
    void Paint(Graphics& g);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);

protected:
    void Event_Open() override;
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_Paint(Graphics& g);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Overlay {
        PicturePtr picture;
        int x;
        int y;
    };

    PicturePtr mBackdrop;
    std::vector<Overlay> mOverlays;
    bool mCaptured = false;
    bool mPainting = false;
};
