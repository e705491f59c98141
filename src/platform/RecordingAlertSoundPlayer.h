#pragma once

#include "platform/AlertSoundPlayer.h"

#include <QString>
#include <QStringList>
#include <functional>

// A player that plays nothing: it records the absolute path of every file it is asked to play.
// hasSoundOutput answers `soundOutput`; canPlay answers whether the file exists and its path is not in
// `refused`; onPlay (when set) runs at each play, so that a test can move its clock or cancel the action
// there; isPlaying answers `stillPlaying`; warmUp counts its calls in `warmUps`.
class RecordingAlertSoundPlayer final : public AlertSoundPlayer {
public:
    bool hasSoundOutput() override { return soundOutput; }
    bool canPlay(const FolderItem& file) override {
        return file.exists() && !refused.contains(file.absolutePath());
    }
    bool play(const FolderItem& file) override {
        played.append(file.absolutePath());
        if (onPlay)
            onPlay();
        return true;
    }
    bool isPlaying() override { return stillPlaying && stillPlaying(); }
    void warmUp() override { ++warmUps; }

    QStringList played;
    int warmUps = 0;
    QStringList refused;
    // What hasSoundOutput answers.
    bool soundOutput = true;
    std::function<void()> onPlay;
    // What isPlaying answers, asked afresh each time; nothing plays while it is unset.
    std::function<bool()> stillPlaying;
};
