// Benchmark of opening the action setup sheet on its sound pages as the timer window's Edit does:
// building the sheet, loading a play-sound action (which lists the music library: the audio files
// of a Music folder of 5 000 files in 50 folders) and showing it, then closing it (target: under
// 100 ms). Also the music library's walk alone, and the system-sound page. The user's folders are a
// temporary home, so nothing of the real desktop is read.
#include "HeadlessBench.h"
#include "actions/ActionPlaySnd.h"
#include "app/App.h"
#include "controls/DraggableWindow.h"
#include "foundation/BaseObject.h"
#include "foundation/TarvexGlobals.h"
#include "macsys/RecordingServices.h"
#include "platform/Dictionary.h"
#include "platform/MusicLibrary.h"
#include "platform/RecordingDialogService.h"
#include "platform/UserFolder.h"
#include "storage/AppPreferences.h"
#include "timers/ActionPlaySystemSnd.h"
#include "timers/SystemSounds.h"
#include "windows/action_setup/ActionSetupWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kFolders = 50;
constexpr int kFilesPerFolder = 100;

void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// 5 000 audio files, a cover picture in each folder besides.
void makeMusicFolder(const QString& music) {
    for (int folder = 0; folder < kFolders; ++folder) {
        const QString album = music + QStringLiteral("/Artist %1/Album").arg(folder);
        QDir().mkpath(album);
        QFile(album + QStringLiteral("/cover.jpg")).open(QIODevice::WriteOnly);
        for (int track = 0; track < kFilesPerFolder; ++track)
            QFile(album + QStringLiteral("/%1 Track %2.flac").arg(track, 3, 10, QLatin1Char('0')).arg(folder))
                .open(QIODevice::WriteOnly);
    }
}

// Opens a sheet on action over parent and closes it as soon as it shows.
void openAndClose(const ActionPtr& action, DraggableWindow& parent) {
    auto editor = std::make_shared<Dictionary>();
    editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(action)));
    QPointer<ActionSetupWindow> sheet = new ActionSetupWindow();
    QTimer::singleShot(0, sheet, [&] { sheet->Close(); });
    sheet->EntryPoint(editor, &parent);
    delete sheet.data();
}

void WalkMusicLibrary(benchmark::State& state) {
    const FolderItemPtr music = UserFolder::music();
    std::size_t files = 0;
    for (auto _ : state)
        files = MusicLibrary::audioFiles(music).size();
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(WalkMusicLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenSoundFilePage(benchmark::State& state) {
    DraggableWindow parent;
    parent.show();
    const QString track =
        UserFolder::music()->absolutePath() + QStringLiteral("/Artist 49/Album/099 Track 49.flac");
    for (auto _ : state) {
        const ActionPtr action = NewObject<ActionPlaySnd>();
        action->Parameter(QStringLiteral("URL"), Variant(track));
        openAndClose(action, parent);
    }
}
BENCHMARK(OpenSoundFilePage)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenSystemSoundPage(benchmark::State& state) {
    DraggableWindow parent;
    parent.show();
    for (auto _ : state) {
        const ActionPtr action = NewObject<ActionPlaySystemSnd>();
        action->Parameter(QStringLiteral("URL"), Variant(SystemSounds::defaultSoundPath()));
        openAndClose(action, parent);
    }
}
BENCHMARK(OpenSystemSoundPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietOffscreenWarnings);
    useHeadlessBundle();
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const QString path = home.path() + (qstrcmp(name, "HOME") == 0 ? QString() : QLatin1Char('/') + name);
        QDir().mkpath(path);
        setenv(name, QFile::encodeName(path).constData(), 1);
    }
    QApplication qtApplication(argc, argv);
    // Nothing the pages touch may reach the desktop or the sound output.
    RecordingServices::install(std::make_shared<RecordingDialogService>());
    makeMusicFolder(UserFolder::music()->absolutePath());
    App app;
    app.gAppPref = NewObject<AppPreferences>();
    app.am_FolderSupport = TarvexGlobals::Tarvex_AppSupportFolder();
    TarvexGlobals::Tarvex_AddChildFolder(app.am_FolderSupport, QStringLiteral("Sounds"));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RecordingServices::remove();
    return 0;
}
