#include "windows/timer/TimerWindowClosePolicy.h"

#include "gui/Window.h"
#include "platform/Dictionary.h"
#include "storage/AppPreferences.h"
#include "timers/TimerManager.h"
#include "windows/host/TimerWindowCompanions.h"
#include "windows/host/TimerWindowHost.h"

#include <QGuiApplication>
#include <memory>
#include <utility>

TimerWindowClosePolicy::TimerWindowClosePolicy(Window& window, const TimerManager& timers)
    : mWindow(window), mTimers(timers) {}

TimerWindowClosePolicy::Answer TimerWindowClosePolicy::askForQuit(const DictionaryPtr& answered) {
    const bool quitSilently = TimerWindowHost::current().gQuitSilently();
    // What the user answered stands, unless an action that quits has begun since, which closes
    // windows without asking.
    if (answered)
        return answered->hasKey(QStringLiteral("ACTION")) || quitSilently ? Answer::Close : Answer::Stay;
    const auto pref = TimerWindowHost::current().gAppPref();
    // Option as the events being handled carry it; the keyboard is never polled.
    const bool option = QGuiApplication::keyboardModifiers() & Qt::AltModifier;
    const bool needed =
        mTimers.hasTimerActive() && !quitSilently && (!(pref && pref->quitSilently()) || option);
    if (!needed)
        return Answer::Close;
    auto editor = std::make_shared<Dictionary>();
    mAlertUp = editor;
    TimerWindowCompanions::current().AlertQuitDisplay(editor);
    // Answered while a wait held the alert up, and carried out above meanwhile.
    if (mAlertUp != editor)
        return Answer::TakenAbove;
    mAlertUp = nullptr;
    return editor->hasKey(QStringLiteral("ACTION")) ? Answer::Close : Answer::Stay;
}

bool TimerWindowClosePolicy::cancelClose() {
    // A decision made while this window's alert is still on the stack is made in the place of the
    // one held up there (whose alert has been answered): it takes that answer.
    const DictionaryPtr answered = std::exchange(mAlertUp, nullptr);
    // When the session ends nobody can answer the quit alert or the authentication, and a window
    // that stayed would stop the quit and lose the user's work. It can end while one of them is up.
    const auto sessionEnds = [] { return TimerWindowHost::current().quittingWithoutQuestions(); };
    if (sessionEnds())
        return false;
    switch (askForQuit(answered)) {
    case Answer::TakenAbove:
        // The window decided its close above; this decision counts no more.
        return true;
    case Answer::Stay:
        return !sessionEnds();
    case Answer::Close:
        break;
    }
    const auto pref = TimerWindowHost::current().gAppPref();
    if (!(pref && pref->quitOnIdle()) || !mTimers.hasTimerActive())
        return false;
    if (TimerWindowHost::current().App_ValidateWithPassword() || sessionEnds())
        return false;
    if (!mWindow.isVisible())
        mWindow.show();
    return true;
}
