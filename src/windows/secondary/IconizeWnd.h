#pragma once

#include "gui/Window.h"
#include "platform/Picture.h"
#include "windows/secondary/IconizedTimerPane.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <cstdint>

class TimerServiceInterface;

// The small floating window that stands in for a hidden timer window. While the timer on show
// runs it holds an 80 × 80 pane with the timer's live time; otherwise it shows the application's
// 64 × 64 picture. It floats above every application, 0.8 opaque and fully opaque under the
// pointer; a press anywhere closes it. Closing it reports its position to its timer window (as
// does every move), shows that window again and (unless the application quits) brings the
// application to the front. When the timer window closes first, the window closes with it and shows
// nothing.
// A new window for every iconizing; it deletes itself when closed.
class IconizeWnd : public Window {
    Q_OBJECT
public:
    static constexpr int kPaneSize = 80;
    static constexpr int kPictureSize = 64;
    static constexpr float kOpacity = 0.8f;

    IconizeWnd();
    ~IconizeWnd() override;

    // Builds and opens the window for owner, showing timer, at the wanted screen position (see
    // placement); nothing when owner is nil. Does not show the window.
    void Constructor(Window* owner, TimerServiceInterface* timer, std::int32_t left, std::int32_t top);

    // Where a window of windowSize wanted at `wanted` goes on a main screen of screenSize whose
    // windows may take `area`: a left beyond the screen's width or negative becomes 5 pixels from
    // the right edge, a top beyond its height or negative 190 pixels above its bottom; then the
    // window moves as little as it takes to lie wholly in the area. A position stored for the
    // smaller picture form thus still shows the whole pane.
    static QPoint placement(const QSize& screenSize, const QRect& area, const QSize& windowSize,
                            const QPoint& wanted);

    // The live pane, nil in the picture form.
    IconizedTimerPane* pane() const { return pPane; }
    // The picture of the picture form, nil in the pane form or when it is missing.
    PicturePtr backdrop() const { return mBackdrop; }

protected:
    void Event_Open() override;
    bool Event_CancelClose() override;
    void Event_Close() override;
    void Event_Moved() override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    // A press in the window closes it.
    virtual bool Event_MouseDown(int x, int y);

    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _display(Window* owner, TimerServiceInterface* timer, std::int32_t left, std::int32_t top);
    void initWithTimer(TimerServiceInterface* timer);
    void initWithIcon();
    void setContentSize(int width, int height);
    // Tells the timer window where this window is.
    void reportPosition();

    bool isQuitting = false;
    QPointer<IconizedTimerPane> pPane;
    bool isOpening = false;
    QPointer<Window> mOwner;
    QMetaObject::Connection mOwnerClosed;
    PicturePtr mBackdrop;
};
