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
#include "windows/host/SettingsWindowHost.h"
#include "windows/preferences/PreferencesWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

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

// The same with 100 000 sound files in the user's own "Sounds" folder, as a received or careless
// folder may hold: the chime list is walked with the music library's bounds (target: as above,
// plus the rows of at most 10 000 files).
void OpenPreferencesWindowWithAHugeSoundsFolder(benchmark::State& state) {
    App& app = *App::current();
    static QTemporaryDir support;
    const QString sounds = support.filePath(QStringLiteral("Sounds"));
    if (!QDir(sounds).exists()) {
        QDir().mkpath(sounds);
        for (int i = 0; i < 100000; ++i) {
            const QByteArray name = QFile::encodeName(sounds + QStringLiteral("/tone %1.oga").arg(i));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0)
                ::close(fd);
        }
    }
    const FolderItemPtr previous = app.am_FolderSupport;
    app.am_FolderSupport = FolderItem::fromPath(support.path());
    for (auto _ : state) {
        app.showPreferencesWindow(0);
        QApplication::processEvents();
        state.PauseTiming();
        PreferencesWindow::instance()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    app.am_FolderSupport = previous;
}
BENCHMARK(OpenPreferencesWindowWithAHugeSoundsFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietOffscreenWarnings);
    useHeadlessBundle();
    QApplication qtApplication(argc, argv);
    // Nothing the panes touch may reach the desktop, the network or the sound output.
    RecordingServices::install(std::make_shared<RecordingDialogService>());
    App app;
    app.gAppPref = NewObject<AppPreferences>();
    PreferencesWindow::installIn(SettingsWindowHost::current());

    const int result = runBenchmarks(argc, argv);
    RecordingServices::remove();
    return result;
}
