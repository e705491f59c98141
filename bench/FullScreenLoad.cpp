// One timer window with its stopwatch running, shown alone or full screen. Run by
// bench/fullscreen-load.sh, which runs both side by side and compares their CPU time; this program
// counts how often the time and its tenths are drawn over the measured seconds and prints it; the
// script ends it.
//   fullscreen_load window  <settle s> <measured s>   the timer window alone
//   fullscreen_load fullscreen <settle s> <measured s> the same, shown in the full-screen window
#include "HeadlessBench.h"
#include "actions/ActionKinds.h"
#include "app/Menu.h"
#include "foundation/BaseObject.h"
#include "foundation/ZRKAppBundle.h"
#include "platform/StaticText.h"
#include "storage/AppDocument.h"
#include "storage/AppPreferences.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/secondary/FullScreenWindow.h"
#include "windows/timer/MainWindow.h"

#include <QApplication>
#include <QEvent>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

class BenchHost : public TimerWindowHost {
public:
    std::shared_ptr<AppPreferences> gAppPref() const override { return prefs; }
    std::shared_ptr<MenuBar> menuBar() const override { return AppMenu::Menu(); }
    bool fullScreenMode() const override { return FullScreenWindow::isFullScreenMode(); }
    std::shared_ptr<AppPreferences> prefs = NewObject<AppPreferences>();
};

// Counts the paints of a label.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

} // namespace

int main(int argc, char** argv) {
    useBuildBundle();
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int settle = argc > 2 ? std::atoi(argv[2]) : 3;
    const int measured = argc > 3 ? std::atoi(argv[3]) : 20;
    if (mode != QLatin1String("window") && mode != QLatin1String("fullscreen")) {
        QTextStream(stderr) << "usage: fullscreen_load window|fullscreen [settle s] [measured s]\n";
        return 2;
    }
    ZRKAppBundle bundle;
    bundle.open();
    registerActionKinds();
    TimerWindowHost::setCurrent(std::make_shared<BenchHost>());
    int code = 0;
    {
        MainWindow window(NewObject<AppDocument>(), 1);
        window.show();
        window.TMCNT_Start();
        QWidget* time = window.findChild<StaticText*>(QStringLiteral("StaticTimerChrono"));
        QWidget* tenths = window.findChild<StaticText*>(QStringLiteral("StaticChronoDecimal"));
        if (mode == QLatin1String("fullscreen")) {
            FullScreenWindow* fullScreen = FullScreenWindow::instance();
            fullScreen->Display(window.shownTimer());
            time = fullScreen->findChild<StaticText*>(QStringLiteral("StaticTimerDisplay"));
            tenths = fullScreen->findChild<StaticText*>(QStringLiteral("StaticSeconds"));
        }
        PaintCounter timePaints;
        PaintCounter tenthsPaints;
        time->installEventFilter(&timePaints);
        tenths->installEventFilter(&tenthsPaints);
        QTimer::singleShot(settle * 1000, [&] { timePaints.paints = tenthsPaints.paints = 0; });
        QTimer::singleShot((settle + measured) * 1000, [&] {
            QTextStream(stdout) << mode << ": the time drawn " << timePaints.paints << " times, the tenths "
                                << tenthsPaints.paints << " times in " << measured << " s\n";
            std::fflush(stdout);
        });
        code = application.exec();
        FullScreenWindow::closeOpenWindow();
    }
    TimerWindowHost::setCurrent(nullptr);
    return code;
}
