#pragma once

#include "platform/UnhandledExceptionHandler.h"

#include <QObject>

class AppPreferences;
class SettingsWindowHost;

// What the preference panes share: the application's preferences, and their controls' events bound
// to handlers of the pane, each run at the event loop's boundary so that a failure reaches the
// application's handling of unhandled failures instead of the event loop.
namespace PaneSupport {

// The application's answers; raises NilObjectException when there is no application.
SettingsWindowHost& app();
// The application's preferences; raises NilObjectException when there is no application object or
// it has not read its preferences.
AppPreferences& prefs();

template <typename Sender, typename Signal, typename Handler>
void on(Sender* sender, Signal signal, QObject* pane, Handler handler) {
    QObject::connect(sender, signal, pane, [handler](auto&&...) { RunGuarded(handler); });
}

template <typename Control, typename Handler> void onOpen(Control* control, QObject* pane, Handler handler) {
    on(control, &Control::Open, pane, std::move(handler));
}

} // namespace PaneSupport
