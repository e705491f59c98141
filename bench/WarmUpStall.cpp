// How long the media backend's warm-up holds the event loop: the warm-up runs as the program runs
// it once its first window is shown, while a timer of 1 ms notes the longest time between two of
// its turns; prints that, the time until the warm-up has ended and whether it found a sound output.
// Run by bench/sound-row-click.sh in a fresh account (so that GStreamer first builds its registry),
// with and without a sound server:
//     warm_up_stall
#include "platform/MediaBackendWarmUp.h"
#include "platform/SoundOutputCheck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QElapsedTimer sinceStart;
    QElapsedTimer sinceTurn;
    qint64 longest = 0;
    QTimer turns;
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTurn.restart());
        if (MediaBackendWarmUp::finished())
            application.quit();
    });
    QTimer::singleShot(0, [&] {
        sinceStart.start();
        sinceTurn.start();
        turns.start();
        MediaBackendWarmUp::start();
    });
    QTimer::singleShot(30000, &application, &QApplication::quit);
    application.exec();
    std::printf("warm-up %s in %lld ms, sound output %s; longest hold of the event loop %lld ms\n",
                MediaBackendWarmUp::finished() ? "ended" : "had not ended",
                static_cast<long long>(sinceStart.elapsed()),
                SoundOutputCheck::canPlay() ? "found" : "not found", static_cast<long long>(longest));
    return MediaBackendWarmUp::finished() ? 0 : 1;
}
