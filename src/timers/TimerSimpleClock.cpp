/*
 * Implements the clock timer. Start takes the current moment and marks the clock running. Each
 * Update, while it runs and its display is enabled, takes a fresh moment, splits it into hour,
 * minute and second and shows its long time text. The action, repeat, list and lock operations are
 * empty or answer fixed values, so the clock never fires.
 */
#include "timers/TimerSimpleClock.h"

#include "foundation/Locales.h"

TimerSimpleClock::TimerSimpleClock(QWidget* parent) : TimerLabel(parent) {}

void TimerSimpleClock::Constructor() {
    timerID = QStringLiteral("Simple Clock");
    timerIDText = Locales::localizedString(QStringLiteral("Clock"));
}

void TimerSimpleClock::Update() {
    // Both conditions are needed. A stopped clock, or one whose display is off, keeps its last
    // text. pDisplayEnabled starts false, so nothing changes until DisplayEnabled(true) is called.
    if (!pIsRunning || !pDisplayEnabled)
        return;
    pClock = Date();
    const double now = pClock->totalSeconds();
    pHour = mClockFace.hour(now);
    pMinute = mClockFace.minute(now);
    pSecond = mClockFace.second(now);
    Display();
}

void TimerSimpleClock::Display() {
    // Before the first Start there is no moment, and the label keeps whatever text it had.
    if (!pClock)
        return;
    setText(mClockFace.longTime(pClock->totalSeconds()));
    // A mirrored display, when one is set, shows the same text.
    if (gMirroredDisplay)
        gMirroredDisplay->setText(text());
}

void TimerSimpleClock::Start() {
    // The moment comes first, so that Display always has one once the clock has been started.
    pClock = Date();
    pIsRunning = true;
    Notify_Start();
}

void TimerSimpleClock::Stop() {
    pIsRunning = false;
    Notify_Stop();
}

void TimerSimpleClock::Reset() {}

void TimerSimpleClock::ActionToFire(const ActionPtr& /*action*/) {}

// The clock holds no recent actions, so every index is out of range.
bool TimerSimpleClock::ActionToFire(std::int32_t /*index*/) {
    return false;
}

void TimerSimpleClock::Repeat(bool /*value*/) {}

void TimerSimpleClock::ActionStore() {}

void TimerSimpleClock::ActionsList(QStringList& /*lines*/) {}

bool TimerSimpleClock::ActionsListToFile(const FolderItemPtr& /*file*/, const QString& /*macType*/,
                                         const QString& /*macCreator*/) {
    // Nothing is written, so callers see a failed write.
    return false;
}

void TimerSimpleClock::DisplayExecTimeInfo(double /*secondsLeft*/) {}

void TimerSimpleClock::ActionDefault(double /*interval*/) {}

// The start button can always start the clock.
bool TimerSimpleClock::IsValid() const {
    return true;
}

void TimerSimpleClock::lock(bool /*value*/) {}

bool TimerSimpleClock::isResettable() const {
    return false;
}

QString TimerSimpleClock::displayName() const {
    return Locales::localizedString(QStringLiteral("Clock"));
}

void TimerSimpleClock::DisplayEnabled(bool value) {
    pDisplayEnabled = value;
}

bool TimerSimpleClock::DisplayEnabled() const {
    return pDisplayEnabled;
}
