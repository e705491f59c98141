// Timer settings files ("TIMERSERVICE") of every timer kind: loaded, described and stored. The first
// byte chooses the kind; nothing is started, so no action runs.
#include "FuzzEnvironment.h"

#include "platform/NewControl.h"
#include "timers/TimerClock.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerLabel.h"
#include "timers/TimerSimpleClock.h"

#include <QTextDocument>
#include <memory>

namespace {
// The unique_ptr deletes the timer when this returns, so each input starts from a newly made timer
// of its kind.
template <typename T> void exercise(const FolderItemPtr& file) {
    std::unique_ptr<T> timer(NewControl<T>(nullptr));
    timer->open();
    timer->Load(file);
    timer->TimeLimit();
    timer->StatusShortDescription();
    timer->StatusDescription();
    QStringList lines;
    timer->ActionsList(lines);
    // Every kind stores to the same stored.xml, so each input overwrites what the previous one
    // wrote.
    timer->Store(FolderItem::fromPath(FuzzEnvironment::scratchPath() + "/stored.xml"), {}, {});
    timer->ActionsListFromFile(file);
    timer->Reset();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzEnvironment::prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no kind byte, so it is skipped.
    if (size == 0)
        return 0;
    // The first byte only picks the kind and is left out of the file, so the settings start at the
    // second byte.
    const FolderItemPtr file = FuzzEnvironment::scratchFile(QStringLiteral("settings.xml"),
                                                            FuzzEnvironment::bytes(data + 1, size - 1));
    // Example: a first byte of 6 gives 6 % 4 = 2, a clock, while 3 and 7 both fall to the simple
    // clock.
    switch (data[0] % 4) {
    case 0:
        exercise<TimerLabel>(file);
        break;
    case 1:
        exercise<TimerCountDown>(file);
        break;
    case 2:
        exercise<TimerClock>(file);
        break;
    default:
        exercise<TimerSimpleClock>(file);
        break;
    }
    FuzzEnvironment::afterInput();
    return 0;
}
