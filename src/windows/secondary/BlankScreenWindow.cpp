#include "windows/secondary/BlankScreenWindow.h"

#include "foundation/Locales.h"
#include "macsys/AuthorizationService.h"
#include "macsys/ZRK_LibMacSystem.h"
#include "macsys/ZRK_LibQuartzDisplay.h"
#include "platform/DialogService.h"
#include "platform/SystemLog.h"
#include "platform/UnhandledExceptionHandler.h"
#include "storage/AppPreferences.h"
#include "timers/Action.h"
#include "windows/host/TimerWindowHost.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <utility>

namespace {
QPointer<BlankScreenWindow> gOpenWindow;
// The pointer goes this far from the main screen's bottom-right corner.
constexpr int kCornerDistance = 5;

QRect mainScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}
} // namespace

BlankScreenWindow* BlankScreenWindow::instance() {
    if (!gOpenWindow)
        gOpenWindow = new BlankScreenWindow();
    return gOpenWindow.data();
}

BlankScreenWindow* BlankScreenWindow::openInstance() {
    return gOpenWindow.data();
}

BlankScreenWindow::BlankScreenWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("BlankScreenWindow"));
    setFrame(PlainBox);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setTitle(QStringLiteral("Tarvex Timer"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setGeometry(mainScreenGeometry());
    // Its end is no end of the application, also while the timer windows are iconized.
    setAttribute(Qt::WA_QuitOnClose, false);
    openWindow();
}

BlankScreenWindow::~BlankScreenWindow() = default;

void BlankScreenWindow::Display(std::int32_t volume, bool outputWasMuted, std::function<void()> ended) {
    pOrigVolume = volume;
    mEnded = std::move(ended);
    // Shown again while it is up, the output is muted by the blank screen itself: what comes back
    // at the end is what the user had before the first one.
    if (!isVisible())
        mOutputWasMuted = outputWasMuted;
    const QRect screen = mainScreenGeometry();
    setGeometry(screen);
    showFullScreen();
    raise();
    activateWindow();
    // Out of sight in the corner; a pointer that cannot be moved leaves the screen blank all the same.
    ZRK_LibQuartzDisplay::cursorMoveTo({static_cast<float>(screen.right() + 1 - kCornerDistance),
                                        static_cast<float>(screen.bottom() + 1 - kCornerDistance)});
}

bool BlankScreenWindow::Event_MouseDown(int, int) {
    const auto prefs = TimerWindowHost::current().gAppPref();
    if (prefs && prefs->blankScreenPasswordRequired()) {
        const std::int32_t status = askForPassword();
        canClose = status == AuthorizationService::kGranted;
        if (status == AuthorizationService::kCannotAsk) {
            // Nobody could ask: a blank screen that no answer can end would lock the user out.
            DialogService::Message message;
            message.icon = DialogService::Caution;
            message.message =
                Locales::localizedString(QStringLiteral("The blank screen ends without a password."));
            message.explanation = Locales::localizedString(QStringLiteral(
                "No authentication agent can ask for the administrator password on this desktop."));
            DialogService::current().showMessage(message);
            canClose = true;
        }
        if (!canClose)
            stayOnTop(true);
    } else {
        canClose = true;
    }
    Close();
    return false;
}

std::int32_t BlankScreenWindow::askForPassword() {
    // The system's password dialog must be seen: the window leaves the top while it is up.
    stayOnTop(false);
    lower();
    return ZRK_LibMacSystem::SystemAuthenticationDialog(AuthorizationService::applicationRight());
}

void BlankScreenWindow::stayOnTop(bool onTop) {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing a shown window's flags hides it: show it again, still covering the screen.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    showFullScreen();
    if (onTop)
        raise();
}

void BlankScreenWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    RunGuarded([&] { Event_MouseDown(point.x(), point.y()); });
    event->accept();
}

bool BlankScreenWindow::Event_CancelClose() {
    // When the session ends nobody is there to click: the user's work is saved and the screen freed.
    if (TimerWindowHost::current().quittingWithoutQuestions())
        return false;
    return !canClose;
}

void BlankScreenWindow::Event_Close() {
    ZRK_LibMacSystem::CASystemSoundOutputMuted(mOutputWasMuted);
    ZRK_LibMacSystem::SystemUIMode(ZRK_LibMacSystem::kUIModeNormal, 0);
    if (gOpenWindow == this)
        gOpenWindow = nullptr;
    // Long after the action's run: what failed in giving the sound back is told by the action,
    // which routes it to the timer that holds it.
    if (const std::function<void()> ended = std::exchange(mEnded, {})) {
        ended();
    } else if (const QString failure = ZRK_LibMacSystem::TakeSoundOutputFailure(); !failure.isEmpty()) {
        // No action waits for it: the system log keeps it, and no other timer's action tells it.
        SystemLog::write(Action::soundOutputFailureText(failure));
    }
    Window::Event_Close();
}
