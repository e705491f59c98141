// Benchmarks of the timer engine:
//  - TimerManagerTick: the CPU time of one tick of a window's TimerManager with its four timers
//    running (target: under 20 µs);
//  - CountDownLateness: how late a real count-down fires against its end moment, driven by a real
//    100 ms manager over a few seconds, each run started at a random moment between two ticks
//    (target: within 20 ms, and never early: the manager wakes at the nearest end moment);
//  - AlarmLateness: the same for a real alarm clock set to a wall-clock moment about a second
//    ahead, at a random moment between two ticks (target: within 20 ms, never early);
//  - FarAlarmIdle: the processor time a window takes while its alarm is set 40 days ahead, with a
//    real 100 ms manager over a few seconds (target: near idle, a few tenths of a per cent of one
//    core: the manager wakes for its ticks only, never for an end that lies beyond the next tick).
#include "HeadlessBench.h"
#include "RunBenchmarks.h"
#include "foundation/BaseObject.h"
#include "foundation/ZRKAppBundle.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/ManualClock.h"
#include "platform/NewControl.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingSystemBeep.h"
#include "platform/StaticText.h"
#include "platform/SystemBeep.h"
#include "platform/SystemClock.h"
#include "timers/Action.h"
#include "timers/TimerClock.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerLabel.h"
#include "timers/TimerManager.h"
#include "timers/TimerSimpleClock.h"

#include <QApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The timers of one timer window, as the window lays them out and wires them.
struct TimerWindow {
    TimerWindow() : window(new QWidget) {
        auto* layout = new QVBoxLayout(window.get());
        auto addLabel = [&] {
            auto* label = new StaticText(window.get());
            layout->addWidget(label);
            return label;
        };
        stopwatch = NewControl<TimerLabel>(window.get());
        countDown = NewControl<TimerCountDown>(window.get());
        alarm = NewControl<TimerClock>(window.get());
        simpleClock = NewControl<TimerSimpleClock>(window.get());
        for (TimerLabel* timer :
             std::initializer_list<TimerLabel*>{stopwatch, countDown, alarm, simpleClock}) {
            layout->addWidget(timer);
            timer->open();
            timer->pTleftReceiver = addLabel();
            manager.Push(timer);
        }
        stopwatch->pHSecondsReceiver = addLabel();
        simpleClock->DisplayEnabled(true);
        alarm->DisplayEnabled(true);
        window->show();
    }

    void startAll() {
        stopwatch->Start();
        countDown->Start();
        alarm->Start();
        simpleClock->Start();
    }

    std::unique_ptr<QWidget> window;
    TimerLabel* stopwatch = nullptr;
    TimerCountDown* countDown = nullptr;
    TimerClock* alarm = nullptr;
    TimerSimpleClock* simpleClock = nullptr;
    TimerManager manager;
};

void TimerManagerTick(benchmark::State& state) {
    // Each iteration is one tick 100 ms after the previous one, so that a tenth of the ticks find
    // a new second to show, as in a running window.
    const SystemClock systemClock;
    auto clock = std::make_shared<ManualClock>(systemClock.ticks(), systemClock.nowSeconds());
    Clock::setCurrent(clock);
    {
        TimerWindow window;
        // Far-away end moments, so that every timer keeps running however long the measurement.
        constexpr double kFarAway = 365.0 * 86400;
        window.stopwatch->ActionToFire()->ActionTime(kFarAway);
        window.stopwatch->ActionToFire(window.stopwatch->ActionToFire());
        window.countDown->ActionToFire()->ActionTime(kFarAway);
        window.countDown->ActionToFire(window.countDown->ActionToFire());
        window.alarm->ActionToFire()->ActionDate(clock->nowSeconds() + kFarAway);
        window.alarm->ActionToFire(window.alarm->ActionToFire());
        window.startAll();
        for (auto _ : state) {
            clock->advanceTicks(6);
            window.manager.Event_Action();
        }
        state.SetItemsProcessed(state.iterations());
    }
    Clock::setCurrent(nullptr);
}
BENCHMARK(TimerManagerTick)->Unit(benchmark::kMicrosecond);

// Notes the moment it runs.
class StampAction : public Action {
public:
    StampAction() = default;
    using Action::Constructor;
    void Constructor() override { Action::Constructor(); }
    void Execute() override {
        fired.push_back(SteadyClock::now());
        firedAt.push_back(Date().totalSeconds());
    }
    std::vector<double> firedAt;

    std::vector<SteadyClock::time_point> fired;

protected:
    QString actionName() const override { return QStringLiteral("BenchStamp"); }
};

// The lateness of each firing, in milliseconds, as the benchmark's counters.
void reportLateness(benchmark::State& state, const std::vector<double>& lateness) {
    if (lateness.empty()) {
        state.SkipWithError("the timer never fired");
        return;
    }
    const auto [minIt, maxIt] = std::minmax_element(lateness.begin(), lateness.end());
    state.counters["firings"] = static_cast<double>(lateness.size());
    state.counters["late_min_ms"] = *minIt;
    state.counters["late_mean_ms"] =
        std::accumulate(lateness.begin(), lateness.end(), 0.0) / static_cast<double>(lateness.size());
    state.counters["late_max_ms"] = *maxIt;
    state.counters["early_firings"] = static_cast<double>(
        std::count_if(lateness.begin(), lateness.end(), [](double ms) { return ms < 0; }));
}

void CountDownLateness(benchmark::State& state) {
    constexpr double kLength = 1.0; // seconds
    const auto runFor = std::chrono::milliseconds(state.range(0));
    std::vector<double> lateness;
    QRandomGenerator random(20240310);
    for (auto _ : state) {
        TimerWindow window;
        auto action = NewObject<StampAction>();
        action->ActionTime(kLength);
        window.countDown->ActionToFire(action);
        std::vector<SteadyClock::time_point> starts;
        QObject::connect(window.countDown, &TimerLabel::StartTimer,
                         [&starts] { starts.push_back(SteadyClock::now()); });
        // A user starts the count-down at any moment between two ticks of the manager: each run
        // starts after a random part of a period once the previous one has ended.
        auto startLater = [&] {
            QTimer::singleShot(std::chrono::milliseconds(random.bounded(100)), window.countDown,
                               [&window] { window.countDown->Start(); });
        };
        QObject::connect(window.countDown, &TimerLabel::TimeOver, startLater);

        window.manager.Period(100);
        window.manager.Mode(TimerManager::kModeMultiple);
        startLater();
        QEventLoop loop;
        QTimer::singleShot(runFor, &loop, &QEventLoop::quit);
        loop.exec();
        window.manager.Mode(TimerManager::kModeOff);

        // Each firing ends the run that the start before it began.
        for (std::size_t i = 0; i < action->fired.size() && i < starts.size(); ++i) {
            const auto end = starts[i] + std::chrono::duration_cast<SteadyClock::duration>(
                                             std::chrono::duration<double>(kLength));
            lateness.push_back(std::chrono::duration<double, std::milli>(action->fired[i] - end).count());
        }
    }
    reportLateness(state, lateness);
}
BENCHMARK(CountDownLateness)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void AlarmLateness(benchmark::State& state) {
    const auto runFor = std::chrono::milliseconds(state.range(0));
    std::vector<double> lateness;
    QRandomGenerator random(20261214);
    for (auto _ : state) {
        TimerWindow window;
        auto action = NewObject<StampAction>();
        std::vector<double> moments;
        // Each run sets the alarm about a second ahead, at a random moment between two ticks.
        auto armLater = [&] {
            QTimer::singleShot(std::chrono::milliseconds(random.bounded(100)), window.alarm, [&] {
                const double moment = Date().totalSeconds() + 1.0 + random.bounded(1000) / 1000.0;
                moments.push_back(moment);
                action->ActionDate(moment);
                window.alarm->ActionToFire(action);
                window.alarm->Start();
            });
        };
        QObject::connect(window.alarm, &TimerLabel::TimeOver, armLater);
        window.manager.Period(100);
        window.manager.Mode(TimerManager::kModeMultiple);
        armLater();
        QEventLoop loop;
        QTimer::singleShot(runFor, &loop, &QEventLoop::quit);
        loop.exec();
        window.manager.Mode(TimerManager::kModeOff);
        for (std::size_t i = 0; i < action->firedAt.size() && i < moments.size(); ++i)
            lateness.push_back((action->firedAt[i] - moments[i]) * 1000.0);
    }
    reportLateness(state, lateness);
}
BENCHMARK(AlarmLateness)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The processor time of the whole process so far, in seconds.
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void FarAlarmIdle(benchmark::State& state) {
    const auto runFor = std::chrono::milliseconds(state.range(0));
    double busy = 0;
    double elapsed = 0;
    for (auto _ : state) {
        TimerWindow window;
        constexpr double kFortyDays = 40.0 * 86400;
        window.alarm->ActionToFire()->ActionDate(Date().totalSeconds() + kFortyDays);
        window.alarm->ActionToFire(window.alarm->ActionToFire());
        window.alarm->Start();
        window.manager.Period(100);
        window.manager.Mode(TimerManager::kModeMultiple);
        const double busyBefore = processSeconds();
        const auto start = SteadyClock::now();
        QEventLoop loop;
        QTimer::singleShot(runFor, &loop, &QEventLoop::quit);
        loop.exec();
        busy += processSeconds() - busyBefore;
        elapsed += std::chrono::duration<double>(SteadyClock::now() - start).count();
        window.manager.Mode(TimerManager::kModeOff);
    }
    state.counters["cpu_percent"] = elapsed > 0 ? 100.0 * busy / elapsed : 0.0;
}
BENCHMARK(FarAlarmIdle)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The offscreen platform warns at every window it shows that it cannot pass on size hints.
void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("propagateSizeHints")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietOffscreenWarnings);
    useHeadlessBundle();
    QApplication qtApplication(argc, argv);
    ZRKAppBundle app;
    app.open();
    // Nothing the timers do may sound while measuring.
    AlertSoundPlayer::setCurrent(std::make_shared<RecordingAlertSoundPlayer>());
    SystemBeep::setCurrent(std::make_shared<RecordingSystemBeep>());

    return runBenchmarks(argc, argv);
}
