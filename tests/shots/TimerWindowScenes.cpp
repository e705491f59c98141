// Gallery scenes of the timer window: each view, the log shown and hidden, locked and unlocked,
// running and idle.
#include "GalleryScene.h"

#include "actions/ActionKinds.h"
#include "app/Menu.h"
#include "controls/ClockBar.h"
#include "controls/MainBar.h"
#include "foundation/BaseObject.h"
#include "gui/CheckBox.h"
#include "storage/AppDocument.h"
#include "storage/AppPreferences.h"
#include "storage/TimerWindowStatus.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/timer/MainWindow.h"

#include <QMenuBar>
#include <QTest>

namespace {

// The application as the gallery's windows see it: the menu bar, default preferences, and an
// administrator who always says yes.
class GalleryHost : public TimerWindowHost {
public:
    // Approves every password check without asking.
    bool App_ValidateWithPassword() override { return true; }
    std::shared_ptr<AppPreferences> gAppPref() const override { return prefs; }
    std::shared_ptr<MenuBar> menuBar() const override { return AppMenu::Menu(); }
    // Each host holds one default preferences object, which gAppPref returns.
    std::shared_ptr<AppPreferences> prefs = NewObject<AppPreferences>();
};

// page indexes the four views in timerWindowScenes' order: stopwatch, countdown, alarm, clock.
struct TimerWindowState {
    int page = 0;
    bool logShown = false;
    bool locked = false;
    bool running = false;
};

std::unique_ptr<QWidget> timerWindow(const TimerWindowState& state) {
    // On the first call only, registers the action kinds and installs the gallery's host. This
    // happens before the first MainWindow is made here.
    static const bool ready = [] {
        registerActionKinds();
        TimerWindowHost::setCurrent(std::make_shared<GalleryHost>());
        return true;
    }();
    (void)ready;
    auto document = NewObject<AppDocument>();
    // If the document's data is not a TimerWindowStatus, the window is built from whatever the
    // document holds by default.
    if (auto status = document->data().objectAs<TimerWindowStatus>()) {
        status->timerButtonIndex(state.page);
        status->eventsLogVisible(state.logShown);
        status->title(QStringLiteral("Tarvex Timer"));
        status->width(640);
        status->height(510);
    }
    auto window = std::make_unique<MainWindow>(document, 1);
    if (state.locked)
        QTest::mouseClick(window->findChild<CheckBox*>("CheckLockTimers"), Qt::LeftButton, {}, QPoint(8, 10));
    if (state.running) {
        // For running scenes, LogPasswordFailureEvent is called right after the timer starts.
        window->TMCNT_Start();
        window->LogPasswordFailureEvent();
    }
    return window;
}

} // namespace

std::vector<GalleryScene> timerWindowScenes() {
    std::vector<GalleryScene> scenes;
    // Indexed by page, so views[page] names the view that page shows.
    const char* views[] = {"stopwatch", "countdown", "alarm", "clock"};
    for (int page = 0; page < 4; ++page) {
        scenes.push_back({QStringLiteral("timerwindow-%1").arg(views[page]), [page] {
                              return timerWindow({page, false, false, false});
                          }});
    }
    scenes.push_back({QStringLiteral("timerwindow-countdown-running-log"), [] {
                          return timerWindow({1, true, false, true});
                      }});
    scenes.push_back({QStringLiteral("timerwindow-alarm-running"), [] {
                          return timerWindow({2, false, false, true});
                      }});
    scenes.push_back({QStringLiteral("timerwindow-stopwatch-locked-log"), [] {
                          return timerWindow({0, true, true, false});
                      }});
    scenes.push_back({QStringLiteral("timerwindow-alarm-locked"), [] {
                          return timerWindow({2, false, true, false});
                      }});
    // The menus as a user opens them: each title of the window's menu bar pulled down.
    const char* menus[] = {"file", "edit", "format", "controls", "window", "help"};
    // Six scenes, one per menu title, each on the countdown page. The act step makes the menu-th
    // title of the window's menu bar active. If there is no bar or it has fewer titles, nothing
    // opens and the plain window is drawn. The trailing true takes the picture from the screen,
    // because the open menu is a window of its own.
    for (int menu = 0; menu < 6; ++menu) {
        scenes.push_back({QStringLiteral("timerwindow-menu-%1").arg(menus[menu]),
                          [] {
                              return timerWindow({1, false, false, false});
                          },
                          [menu](QWidget& window) {
                              auto* bar = window.findChild<QMenuBar*>();
                              if (!bar)
                                  return;
                              const QList<QAction*> titles = bar->actions();
                              if (menu < titles.size())
                                  bar->setActiveAction(titles[menu]);
                          },
                          true});
    }
    return scenes;
}
