#include "platform/MediaBackendWarmUp.h"

#include "platform/GStreamerRegistry.h"
#include "platform/SoundOutputCheck.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <future>

namespace {
std::atomic<bool> started{false};
std::atomic<bool> done{false};
// Set by end(): the steps still to come on the application's thread make nothing.
std::atomic<bool> ended{false};
// The part on the pool's thread, for end() to wait for.
std::shared_future<void> poolPart;
// The player that loads the backend, while it is there.
QPointer<QMediaPlayer> backendPlayer;
// Work a test adds to the end of the part on the pool's thread.
std::function<void()> poolWorkForTesting;

// The last steps, each at a turn of its own so that none holds the event loop long: Qt's backend is
// loaded with a player that has nothing to play, which then takes an output, and is dropped.
void loadBackend() {
    QMediaPlayer* player = nullptr;
    if (!ended)
        RunGuarded([&player] { player = new QMediaPlayer(QCoreApplication::instance()); });
    if (!player) {
        done = true;
        return;
    }
    backendPlayer = player;
    QTimer::singleShot(0, player, [player] {
        RunGuarded([player] { player->setAudioOutput(new QAudioOutput(player)); });
        QTimer::singleShot(0, player, [player] {
            player->deleteLater();
            done = true;
        });
    });
}

// Back on the application's thread, with GStreamer started.
void checkOutput() {
    if (ended) {
        done = true;
        return;
    }
    bool canPlay = false;
    RunGuarded([&canPlay] {
        // No output yet: the answer waits for the first sound rather than staying "no" for the run.
        canPlay = !QMediaDevices::audioOutputs().isEmpty() && SoundOutputCheck::canPlay();
    });
    if (!canPlay) {
        done = true;
        return;
    }
    QTimer::singleShot(0, QCoreApplication::instance(), &loadBackend);
}
} // namespace

void MediaBackendWarmUp::start() {
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application || started.exchange(true))
        return;
    const bool gstreamer = SoundOutputCheck::backend() == QLatin1String("gstreamer");
    // The application waits for the pool's work (end()) before it ends, so the application object is
    // there to take the next step.
    auto finished = std::make_shared<std::promise<void>>();
    poolPart = finished->get_future().share();
    QThreadPool::globalInstance()->start([gstreamer, application, finished, more = poolWorkForTesting] {
        // The plugins of the player's elements are loaded here too, which the player would
        // otherwise load on the application's thread.
        if (gstreamer && GStreamerRegistry::start())
            GStreamerRegistry::loadElements(SoundOutputCheck::playerElements());
        QMetaObject::invokeMethod(application, &checkOutput, Qt::QueuedConnection);
        if (more)
            more();
        finished->set_value();
    });
}

void MediaBackendWarmUp::end() {
    ended = true;
    if (poolPart.valid())
        poolPart.wait();
    // Deleted here, on the application's thread, rather than with the application object, after
    // Qt's application has already taken down what the backend's player builds on.
    delete backendPlayer.data();
    done = true;
}

bool MediaBackendWarmUp::finished() {
    return done;
}

void MediaBackendWarmUp::resetForTesting(std::function<void()> poolWork) {
    if (poolPart.valid())
        poolPart.wait();
    poolPart = {};
    delete backendPlayer.data();
    poolWorkForTesting = std::move(poolWork);
    started = false;
    done = false;
    ended = false;
}
