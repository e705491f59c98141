#include "gui/ApplicationQuitting.h"

#include "gui/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
struct QuitUnderway;

// The quit requests being handled, one inside the other, outermost first.
std::vector<QuitUnderway*>& quitsUnderway() {
    static std::vector<QuitUnderway*> quits;
    return quits;
}

std::uint64_t gQuitsMade = 0;

// One quit request, among those under way for as long as the application handles it.
struct QuitUnderway {
    QuitUnderway() { quitsUnderway().push_back(this); }
    ~QuitUnderway() { std::erase(quitsUnderway(), this); }
    QuitUnderway(const QuitUnderway&) = delete;
    QuitUnderway& operator=(const QuitUnderway&) = delete;

    const std::uint64_t serial = ++gQuitsMade;
    bool refused = false;
};

QuitUnderway* underway(std::uint64_t serial) {
    const std::vector<QuitUnderway*>& quits = quitsUnderway();
    const auto found = std::find_if(quits.begin(), quits.end(),
                                    [serial](const QuitUnderway* quit) { return quit->serial == serial; });
    return found == quits.end() ? nullptr : *found;
}
} // namespace

bool ApplicationQuitting::isQuitting() {
    return current() != 0;
}

std::uint64_t ApplicationQuitting::current() {
    const std::vector<QuitUnderway*>& quits = quitsUnderway();
    const auto live =
        std::find_if(quits.rbegin(), quits.rend(), [](const QuitUnderway* quit) { return !quit->refused; });
    return live == quits.rend() ? 0 : (*live)->serial;
}

void ApplicationQuitting::refuse(std::uint64_t quit) {
    if (QuitUnderway* const refused = quit != 0 ? underway(quit) : nullptr)
        refused->refused = true;
}

bool ApplicationQuitting::refused(std::uint64_t quit) {
    const QuitUnderway* const handled = quit != 0 ? underway(quit) : nullptr;
    return handled && handled->refused;
}

void ApplicationQuitting::watch() {
    static QPointer<ApplicationQuitting> watcher;
    QCoreApplication* application = QCoreApplication::instance();
    if (watcher || !application)
        return;
    watcher = new ApplicationQuitting(application);
    application->installEventFilter(watcher);
}

bool ApplicationQuitting::eventFilter(QObject* watched, QEvent* event) {
    if (event == mDelivering || event->type() != QEvent::Quit || watched != QCoreApplication::instance())
        return false;
    // The application closes its windows while it handles the request: deliver it here, so that
    // the flag holds exactly for that handling.
    QEvent* const outer = std::exchange(mDelivering, event);
    const QuitUnderway underway;
    if (Window::closeHeldWindowsBeforeQuit()) {
        QCoreApplication::sendEvent(watched, event);
        // Qt ends the application when no window it shows is left open, also after a window
        // refused meanwhile (the user closed the rest).
        if (event->isAccepted())
            Window::closeHeldWindowsAfterQuit();
    } else {
        event->ignore();
    }
    mDelivering = outer;
    return true;
}
