#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class AppDocument;
class Window;

// How the application makes and addresses its timer windows without knowing their class: the
// application creates every timer window through the installed factory and hands its notices to
// the windows of the window list through it. The default factory makes no window and tells none.
class TimerWindowFactory {
public:
    virtual ~TimerWindowFactory() = default;

    // Creates and shows the timer window on document with index (0 marks the window whose document
    // is saved to the support folder when it closes). The window calls
    // App::documentClosedNotification with its document's uid when it closes.
    virtual void createTimerWindow(const std::shared_ptr<AppDocument>& /*document*/, std::int32_t /*index*/) {
    }

    // When window is a timer window: it enters the failed password validation in its event log.
    virtual void logPasswordFailure(Window* /*window*/) {}
    // When window is a timer window: it enters the failure an action of the application reported.
    virtual void logActionFailure(Window* /*window*/, const QString& /*message*/) {}
    // When window is a timer window: its log-mail settings changed, it computes its next mail moment.
    virtual void logMailSendStatusChanged(Window* /*window*/) {}
    // Whether window is a timer window (the context that the action editors need).
    virtual bool isTimerWindow(const Window* /*window*/) const { return false; }
};
