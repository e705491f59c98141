// Benchmark of a click on a row of the action setup sheet's system-sound list, from the mouse press
// to the preview handed to the player: what the click costs on the GUI thread. The sheet, its list
// and the preview action are the real ones, and so is the sound output that the preview asks
// whether it is muted; only the player is a recorder (it plays nothing). FirstClickSoundRow is the
// first click after the program started, on a fresh connection to the sound server. Run it with a
// sound server running (a private one: PULSE_SERVER=unix:<its socket>), with one that takes the
// connection and never answers, and with none (PULSE_SERVER=unix:/nonexistent/socket):
//     <build>/bench/sound_row_bench
#include "HeadlessBench.h"
#include "RunBenchmarks.h"
#include "actions/ActionKinds.h"
#include "app/App.h"
#include "controls/DraggableWindow.h"
#include "controls/ListBoxiTunesLike.h"
#include "foundation/BaseObject.h"
#include "macsys/AudioOutputService.h"
#include "macsys/RecordingServices.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/Dictionary.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingDialogService.h"
#include "platform/Variant.h"
#include "storage/AppPreferences.h"
#include "timers/ActionFactory.h"
#include "windows/action_setup/ActionSetupWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

DraggableWindow* gOwner = nullptr;

// What the application does about its sound output when it starts.
void startSoundOutput() {
    AudioOutputService::current().start();
}

std::shared_ptr<RecordingAlertSoundPlayer> gPlayer;

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& point) {
    QMouseEvent event(type, point, target->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// One click on the row, as the mouse gives it: press and release on the list's viewport.
void clickRow(ListBoxiTunesLike* list, int row) {
    const QPoint point = list->CellRect(row, 0).center();
    sendMouse(list->viewport(), QEvent::MouseButtonPress, point);
    sendMouse(list->viewport(), QEvent::MouseButtonRelease, point);
}

// The action setup sheet of a system sound, shown, with its list of sounds; nullptr (and the
// benchmark skipped) when either is missing.
struct SoundSheet {
    std::unique_ptr<ActionSetupWindow> sheet;
    ListBoxiTunesLike* list = nullptr;
    int row = 1;

    explicit SoundSheet(benchmark::State& state) {
        const ActionPtr action = ActionFactory::NewAction(QStringLiteral("PlaySystemSound"));
        auto editor = std::make_shared<Dictionary>();
        editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(action)));
        sheet = std::make_unique<ActionSetupWindow>();
        if (!sheet->LoadAction(editor, gOwner, gOwner)) {
            state.SkipWithError("the sheet did not load");
            return;
        }
        sheet->show();
        QApplication::processEvents();
        list = sheet->control<ListBoxiTunesLike>("ListSystemSounds");
        if (!list || list->ListCount() < 3) {
            state.SkipWithError("the system sounds are missing");
            list = nullptr;
            return;
        }
        // The loading's own selection is passed over by the page: one click that counts first.
        clickRow(list, 2);
    }

    // Clicks the other of two rows; false (and the benchmark stopped) when no sound was played.
    bool clickNextRow(benchmark::State& state) {
        const qsizetype playedBefore = gPlayer->played.size();
        clickRow(list, row);
        row = row == 1 ? 2 : 1;
        if (gPlayer->played.size() == playedBefore + 1)
            return true;
        state.SkipWithError("the click played no sound");
        return false;
    }
};

void ClickSoundRow(benchmark::State& state) {
    SoundSheet sheet(state);
    if (!sheet.list)
        return;
    for (auto _ : state)
        if (!sheet.clickNextRow(state))
            break;
}
BENCHMARK(ClickSoundRow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first click after the program started: every round has a sound output of its own, made
// (outside the measured time) as the application makes it when it starts, then the argument's
// milliseconds of the user finding the row (0: a click at once).
void FirstClickSoundRow(benchmark::State& state) {
    SoundSheet sheet(state);
    if (!sheet.list)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        AudioOutputService::setCurrent(nullptr);
        startSoundOutput();
        if (state.range(0) > 0) {
            QEventLoop wait;
            QTimer::singleShot(static_cast<int>(state.range(0)), &wait, &QEventLoop::quit);
            wait.exec();
        }
        state.ResumeTiming();
        if (!sheet.clickNextRow(state))
            break;
    }
}
BENCHMARK(FirstClickSoundRow)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietOffscreenWarnings);
    useHeadlessBundle();
    QTemporaryDir home;
    useHomeIn(home);
    QApplication qtApplication(argc, argv);
    RecordingServices::install(std::make_shared<RecordingDialogService>());
    gPlayer = std::make_shared<RecordingAlertSoundPlayer>();
    AlertSoundPlayer::setCurrent(gPlayer);
    // The real sound output: what it costs is what is measured. It is made before the first
    // click, as the application makes it at its start.
    AudioOutputService::setCurrent(nullptr);
    AudioOutputService::current();
    App app;
    app.gAppPref = NewObject<AppPreferences>();
    registerActionKinds();
    DraggableWindow owner;
    gOwner = &owner;

    const int result = runBenchmarks(argc, argv);
    RecordingServices::remove();
    return result;
}
