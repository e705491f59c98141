#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

// Runs a step once, when a window first comes up on the screen: the window system has mapped it
// and the window manager has framed it, so that its frame is known (it is not while the window is
// being shown). The watch is a child of the window: it goes once the step ran, or with the window.
class FirstExposure : public QObject {
    Q_OBJECT
public:
    FirstExposure(QWidget& window, std::function<void()> step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's native counterpart exists from its first show on: the exposure comes to it.
    void watchHandle();

    QWidget& mWindow;
    std::function<void()> mStep;
    QPointer<QWindow> mHandle;
    bool mRan = false;
};
