// Gallery scenes of the full-screen window: the count-down, the stopwatch and the clock, on two
// screen sizes.
#include "GalleryScene.h"

#include "actions/ActionKinds.h"
#include "foundation/BaseObject.h"
#include "storage/AppDocument.h"
#include "storage/TimerWindowStatus.h"
#include "windows/secondary/FullScreenWindow.h"
#include "windows/timer/MainWindow.h"

namespace {

struct FullScreenState {
    int page = 1;
    bool running = false;
    QSize screen;
};

// The full-screen window as big as the screen given, on the timer of a timer window that is not
// shown; the timer window goes when the full-screen window does.
std::unique_ptr<QWidget> fullScreen(const FullScreenState& state) {
    static const bool ready = [] {
        registerActionKinds();
        return true;
    }();
    (void)ready;
    auto document = NewObject<AppDocument>();
    if (auto status = document->data().objectAs<TimerWindowStatus>()) {
        status->timerButtonIndex(state.page);
        status->title(QStringLiteral("Tarvex Timer"));
    }
    auto* timers = new MainWindow(document, 1);
    if (state.page == 1)
        timers->TMCNT_TimerStopTime(25 * 60);
    if (state.running)
        timers->TMCNT_Start();
    FullScreenWindow* window = FullScreenWindow::instance();
    window->setWindowState(Qt::WindowNoState);
    window->resize(state.screen);
    QObject::connect(window, &QObject::destroyed, timers, &QObject::deleteLater);
    window->Display(timers->shownTimer());
    return std::unique_ptr<QWidget>(window);
}

} // namespace

std::vector<GalleryScene> fullScreenWindowScenes() {
    struct Scene {
        const char* name;
        FullScreenState state;
    };
    const Scene scenes[] = {
        {"fullscreen-countdown-1280x800", {1, false, {1280, 800}}},
        {"fullscreen-countdown-running-1920x1080", {1, true, {1920, 1080}}},
        {"fullscreen-stopwatch-running-1280x800", {0, true, {1280, 800}}},
        {"fullscreen-stopwatch-1920x1080", {0, false, {1920, 1080}}},
        {"fullscreen-clock-1280x800", {3, false, {1280, 800}}},
        {"fullscreen-clock-1920x1080", {3, false, {1920, 1080}}},
    };
    std::vector<GalleryScene> result;
    for (const Scene& scene : scenes) {
        const FullScreenState state = scene.state;
        result.push_back({QString::fromLatin1(scene.name), [state] { return fullScreen(state); }});
    }
    return result;
}
