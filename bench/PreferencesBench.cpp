// Benchmark of opening the preferences window: building it with its toolbar and three panes (each
// reading its preferences, the General pane its catalogues and sound folders), selecting the pane
// shown last and showing the window, as Edit > Preferences does (target: under 150 ms). Each run
// closes the window again, so that the next one builds a fresh window.
#include "HeadlessBench.h"
#include "RunBenchmarks.h"
#include "app/App.h"
#include "foundation/BaseObject.h"
#include "macsys/RecordingServices.h"
#include "platform/RecordingDialogService.h"
#include "storage/AppPreferences.h"
#include "windows/preferences/PreferencesWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void OpenPreferencesWindow(benchmark::State& state) {
    App& app = *App::current();
    for (auto _ : state) {
        app.showPreferencesWindow(app.gAppPref->lastPrefPanelSelected());
        QApplication::processEvents();
        state.PauseTiming();
        PreferencesWindow::instance()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenPreferencesWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietOffscreenWarnings);
    useHeadlessBundle();
    QApplication qtApplication(argc, argv);
    // Nothing the panes touch may reach the desktop, the network or the sound output.
    RecordingServices::install(std::make_shared<RecordingDialogService>());
    App app;
    app.gAppPref = NewObject<AppPreferences>();
    PreferencesWindow::installIn(app);

    const int result = runBenchmarks(argc, argv);
    RecordingServices::remove();
    return result;
}
