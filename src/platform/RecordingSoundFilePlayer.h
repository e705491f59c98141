#pragma once

#include "platform/RecordingSoundPlayback.h"
#include "platform/RuntimeException.h"
#include "platform/SoundFilePlayer.h"

#include <QString>
#include <QStringList>
#include <memory>

// A player that plays nothing. hasSoundOutput answers `soundOutput`. It opens every existing file except those in `unopenable`, raises a
// RuntimeException for those in `raising`, gives the files in `withVideo` a video track, and logs
// what happens in `events` ("open <path>", "start <path>", "stop <path>"), shared with its
// playbacks. `lastPlayback` is the playback of the last file opened.
class RecordingSoundFilePlayer final : public SoundFilePlayer {
public:
    bool hasSoundOutput() override { return soundOutput; }
    SoundPlaybackPtr open(const FolderItem& file) override {
        const QString path = file.absolutePath();
        events->append(QStringLiteral("open ") + path);
        if (raising.contains(path))
            throw RuntimeException(QStringLiteral("The file could not be opened"));
        if (!file.exists() || unopenable.contains(path))
            return nullptr;
        lastPlayback = std::make_shared<RecordingSoundPlayback>(path, withVideo.contains(path), events);
        lastPlayback->startResult = startResult;
        return lastPlayback;
    }

    std::shared_ptr<QStringList> events = std::make_shared<QStringList>();
    QStringList unopenable;
    QStringList raising;
    QStringList withVideo;
    // What hasSoundOutput answers.
    bool soundOutput = true;
    // What the playbacks opened from now on answer to start().
    bool startResult = true;
    std::shared_ptr<RecordingSoundPlayback> lastPlayback;
};
