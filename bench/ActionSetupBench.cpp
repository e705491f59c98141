// Benchmark of opening the action setup sheet on each of its 18 pages: building the sheet with all
// its controls and captions, loading a new action of the page's kind and showing it (target: under
// 100 ms), also with one huge word in a text field. The user's Music folder holds 5 000 audio
// files, as a large music library would.
#include "HeadlessBench.h"
#include "RunBenchmarks.h"
#include "actions/ActionKinds.h"
#include "app/App.h"
#include "controls/DraggableWindow.h"
#include "foundation/BaseObject.h"
#include "macsys/RecordingServices.h"
#include "platform/Dictionary.h"
#include "platform/RecordingDialogService.h"
#include "platform/Variant.h"
#include "storage/AppPreferences.h"
#include "timers/ActionFactory.h"
#include "windows/action_setup/ActionSetupWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

const char* const kKinds[] = {
    "PlaySound",        "ActionLaunch",         "ShowUrlHTTP",     "ShowUrlFTP",         "ShowUrlMAIL",
    "ActionSpeak",      "ActionASExec",         "PlaySystemSound", "ActionPing",         "iTunesActionPlay",
    "iTunesActionStop", "ActionLaunchDocument", "LogStatus",       "iTunesActionVolume", "ActionShellExec",
    "FullScreenClock",  "ActionAutomatorExec",  "ActionQuitApp"};

void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

DraggableWindow* gOwner = nullptr;

// One Edit…: the sheet built, the action loaded and shown; closing it is not timed.
void openSheetOn(benchmark::State& state, const ActionPtr& action) {
    auto editor = std::make_shared<Dictionary>();
    editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(action)));
    auto* sheet = new ActionSetupWindow();
    if (!sheet->LoadAction(editor, gOwner, gOwner))
        state.SkipWithError("the sheet did not load");
    sheet->show();
    QApplication::processEvents();
    state.PauseTiming();
    delete sheet;
    state.ResumeTiming();
}

void OpenActionSetupSheet(benchmark::State& state) {
    const QString kind = QString::fromLatin1(kKinds[state.range(0)]);
    state.SetLabel(kind.toStdString());
    for (auto _ : state) {
        openSheetOn(state, ActionFactory::NewAction(kind));
    }
}
BENCHMARK(OpenActionSetupSheet)->DenseRange(0, 17)->Unit(benchmark::kMillisecond)->UseRealTime();

// Edit… on an action from a received file whose text is one word of 1 MB: the alert message of
// any kind, a mail body, a text to speak, a shell script's arguments. Such an opening cannot be as
// fast as the others (6 to 8 ms): before the field shows any line of the word, Qt lays the whole
// paragraph out (the line-break properties and the advance of each of its million characters,
// some 30 000 lines), linear in the text but about 1.3 G instructions for 1 MB, where an opening
// with short texts takes 0.1 G; a field whose scroll bar shows only when needed (mail body, speech
// text, shell arguments) does it twice, without the bar and then beside it. Measured with 8 cores
// under a load of 30: the alert message in 0.35 to 0.40 s, the others in 0.5 to 0.63 s (CPU),
// other openings 7 to 11 ms (target: under a second, linear in the text, never a freeze of
// minutes as a word wrapped at boundaries would be).
struct HugeWordField {
    const char* kind;
    const char* key; // nullptr: the alert message
    const char* label;
};
const HugeWordField kHugeWordFields[] = {{"ActionSpeak", nullptr, "alert message"},
                                         {"ShowUrlMAIL", "BODY", "mail body"},
                                         {"ActionSpeak", "MESG", "speech text"},
                                         {"ActionShellExec", "SHPM", "shell arguments"}};

void OpenActionSetupSheetWithOneHugeWord(benchmark::State& state) {
    const HugeWordField& field = kHugeWordFields[state.range(0)];
    state.SetLabel(field.label);
    const QString word(1024 * 1024, QLatin1Char('x'));
    for (auto _ : state) {
        const ActionPtr action = ActionFactory::NewAction(QString::fromLatin1(field.kind));
        if (field.key)
            action->Parameter(QString::fromLatin1(field.key), Variant(word));
        else
            action->displayAlertMessage(word);
        openSheetOn(state, action);
    }
}
BENCHMARK(OpenActionSetupSheetWithOneHugeWord)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietOffscreenWarnings);
    useHeadlessBundle();
    // A user of our own, whose Music folder holds a large library.
    QTemporaryDir home;
    useHomeIn(home);
    const QString music = home.filePath("Music");
    for (int folder = 0; folder < 50; ++folder) {
        const QString album = music + QStringLiteral("/Album %1").arg(folder);
        QDir().mkpath(album);
        for (int track = 0; track < 100; ++track)
            QFile(album + QStringLiteral("/Track %1.ogg").arg(track)).open(QIODevice::WriteOnly);
    }
    QApplication qtApplication(argc, argv);
    RecordingServices::install(std::make_shared<RecordingDialogService>());
    App app;
    app.gAppPref = NewObject<AppPreferences>();
    registerActionKinds();
    DraggableWindow owner;
    gOwner = &owner;

    const int result = runBenchmarks(argc, argv);
    RecordingServices::remove();
    return result;
}
