#include "windows/timer/TimerWindowClosePolicy.h"

#include "gui/Window.h"
#include "platform/Dictionary.h"
#include "storage/AppPreferences.h"
#include "timers/TimerManager.h"
#include "windows/host/TimerWindowCompanions.h"
#include "windows/host/TimerWindowHost.h"

#include <QGuiApplication>

TimerWindowClosePolicy::TimerWindowClosePolicy(Window& window, const TimerManager& timers)
    : mWindow(window), mTimers(timers) {}

bool TimerWindowClosePolicy::askForQuit() {
    const auto pref = TimerWindowHost::current().gAppPref();
    // Option as the events being handled carry it; the keyboard is never polled.
    const bool option = QGuiApplication::keyboardModifiers() & Qt::AltModifier;
    const bool needed = mTimers.hasTimerActive() && !TimerWindowHost::current().gQuitSilently() &&
                        (!(pref && pref->quitSilently()) || option);
    if (!needed)
        return true;
    auto editor = std::make_shared<Dictionary>();
    TimerWindowCompanions::current().AlertQuitDisplay(editor);
    return editor->hasKey(QStringLiteral("ACTION"));
}

bool TimerWindowClosePolicy::cancelClose() {
    // When the session ends nobody can answer the quit alert or the authentication, and a window
    // that stayed would stop the quit and lose the user's work. It can end while one of them is up.
    const auto sessionEnds = [] { return TimerWindowHost::current().quittingWithoutQuestions(); };
    if (sessionEnds())
        return false;
    if (!askForQuit())
        return !sessionEnds();
    const auto pref = TimerWindowHost::current().gAppPref();
    if (!(pref && pref->quitOnIdle()) || !mTimers.hasTimerActive())
        return false;
    if (TimerWindowHost::current().App_ValidateWithPassword() || sessionEnds())
        return false;
    if (!mWindow.isVisible())
        mWindow.show();
    return true;
}
