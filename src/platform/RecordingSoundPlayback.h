/*
 * Plays from a successful start() until stop() or finish(), logging each start and stop of its
 * path into the event list it shares with its player, so the order of events across several
 * playbacks shows in one list. finish() stops it without logging.
 */
#pragma once

#include "platform/SoundPlayback.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

// The playback of a RecordingSoundFilePlayer: it plays from start() until stop() or finish().
class RecordingSoundPlayback final : public SoundPlayback {
public:
    RecordingSoundPlayback(QString path, bool video, std::shared_ptr<QStringList> events)
        : mPath(std::move(path)), mVideo(video), mEvents(std::move(events)) {}

    bool hasVisualTrack() override { return mVideo; }
    bool start() override {
        mEvents->append(QStringLiteral("start ") + mPath);
        // startResult is read at each call, so a test can make a later start fail and leave the
        // playback not playing.
        mPlaying = startResult;
        return startResult;
    }
    bool isPlaying() override { return mPlaying; }
    void stop() override {
        mEvents->append(QStringLiteral("stop ") + mPath);
        mPlaying = false;
    }
    // The sound reaches its end.
    void finish() { mPlaying = false; }

    bool startResult = true;

private:
    QString mPath;
    bool mVideo;
    // Shared with the player that made it, which also logs each open in it.
    std::shared_ptr<QStringList> mEvents;
    bool mPlaying = false;
};
