// The load of one timer window showing a running stopwatch, against a bare Qt program that
// updates one 48 px label every 100 ms. Run by bench/window-load.sh, which measures both side by
// side; this program only runs one of them until it is ended.
//   window_load window   one timer window on a new document, its stopwatch running
//   window_load bare     one QLabel in 48 px, its text changed every 100 ms
#include "HeadlessBench.h"
#include "actions/ActionKinds.h"
#include "app/Menu.h"
#include "foundation/BaseObject.h"
#include "foundation/ZRKAppBundle.h"
#include "storage/AppDocument.h"
#include "storage/AppPreferences.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/timer/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextStream>
#include <QTimer>
#include <cstdlib>

namespace {

class BenchHost : public TimerWindowHost {
public:
    std::shared_ptr<AppPreferences> gAppPref() const override { return prefs; }
    std::shared_ptr<MenuBar> menuBar() const override { return AppMenu::Menu(); }
    std::shared_ptr<AppPreferences> prefs = NewObject<AppPreferences>();
};

int runBare(QApplication& application) {
    QLabel label;
    QFont font = label.font();
    font.setPixelSize(48);
    font.setBold(true);
    label.setFont(font);
    label.resize(320, 80);
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 tenths = elapsed.elapsed() / 100;
        label.setText(QStringLiteral("%1:%2.%3")
                          .arg(tenths / 600, 2, 10, QLatin1Char('0'))
                          .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
                          .arg(tenths % 10));
    });
    timer.start(100);
    label.show();
    return application.exec();
}

int runWindow(QApplication& application) {
    ZRKAppBundle bundle;
    bundle.open();
    registerActionKinds();
    TimerWindowHost::setCurrent(std::make_shared<BenchHost>());
    MainWindow window(NewObject<AppDocument>(), 1);
    window.show();
    window.TMCNT_Start();
    const int code = application.exec();
    TimerWindowHost::setCurrent(nullptr);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    useBuildBundle();
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("bare"))
        return runBare(application);
    if (mode == QLatin1String("window"))
        return runWindow(application);
    QTextStream(stderr) << "usage: window_load window|bare\n";
    return 2;
}
