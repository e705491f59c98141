#include "platform/MediaBackendWarmUp.h"

#include "platform/GStreamerRegistry.h"
#include "platform/SoundOutputCheck.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QThreadPool>
#include <QTimer>
#include <atomic>

namespace {
std::atomic<bool> started{false};
std::atomic<bool> done{false};

// The last steps, each at a turn of its own so that none holds the event loop long: Qt's backend is
// loaded with a player that has nothing to play, which then takes an output, and is dropped.
void loadBackend() {
    QMediaPlayer* player = nullptr;
    RunGuarded([&player] { player = new QMediaPlayer(QCoreApplication::instance()); });
    if (!player) {
        done = true;
        return;
    }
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
    // The application waits for the pool's work before it ends, so the application object is there
    // to take the next step.
    QThreadPool::globalInstance()->start([gstreamer, application] {
        // The plugins of the player's elements are loaded here too, which the player would
        // otherwise load on the application's thread.
        if (gstreamer && GStreamerRegistry::start())
            GStreamerRegistry::loadElements(SoundOutputCheck::playerElements());
        QMetaObject::invokeMethod(application, &checkOutput, Qt::QueuedConnection);
    });
}

bool MediaBackendWarmUp::finished() {
    return done;
}
