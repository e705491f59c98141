// Gallery scenes of the iconized window as the live pane and as the
// picture, and the action alert.
#include "GalleryScene.h"

#include "foundation/BaseObject.h"
#include "storage/AppDocument.h"
#include "storage/TimerWindowStatus.h"
#include "windows/secondary/AlertWindow.h"
#include "windows/secondary/IconizeWnd.h"
#include "windows/timer/MainWindow.h"

namespace {

// A hidden timer window for the iconized window to stand in for; it lives as long as the gallery.
// The timer window's scenes, drawn before these, have set up the application it reaches.
MainWindow* hiddenTimerWindow(bool running) {
    auto document = NewObject<AppDocument>();
    if (auto status = document->data().objectAs<TimerWindowStatus>())
        status->title(QStringLiteral("Tarvex Timer"));
    auto* window = new MainWindow(document, 1);
    if (running) {
        window->TMCNT_SelectTimer(1);
        window->TMCNT_TimerStopTime(25 * 60);
        window->TMCNT_Start();
    }
    return window;
}

std::unique_ptr<QWidget> iconizedWindow(bool running) {
    auto window = std::make_unique<IconizeWnd>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->Constructor(hiddenTimerWindow(running), nullptr, 0, 0);
    return window;
}

} // namespace

std::vector<GalleryScene> iconizedWindowScenes() {
    std::vector<GalleryScene> scenes;
    scenes.push_back({QStringLiteral("iconized-picture"), [] { return iconizedWindow(false); }});
    scenes.push_back({QStringLiteral("iconized-pane"), [] {
                          auto window = std::make_unique<IconizeWnd>();
                          window->setAttribute(Qt::WA_DeleteOnClose, false);
                          MainWindow* owner = hiddenTimerWindow(true);
                          window->Constructor(owner, owner->shownTimer(), 0, 0);
                          // The timer's next redraw, as its manager makes it every 100 ms.
                          owner->shownTimer()->Update();
                          return std::unique_ptr<QWidget>(std::move(window));
                      }});
    scenes.push_back({QStringLiteral("alert-window"), [] {
                          auto window = std::make_unique<AlertWindow>(
                              QStringLiteral("Time for the tea: take the bag out of the pot now, "
                                             "before it gets bitter."));
                          window->setAttribute(Qt::WA_DeleteOnClose, false);
                          return std::unique_ptr<QWidget>(std::move(window));
                      }});
    return scenes;
}
