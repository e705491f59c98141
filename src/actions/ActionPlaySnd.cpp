/*
 * Plays a sound file through the shared sound-file player. Execute opens the target into the
 * pSoundTargetMovie field, which IsRunning and ExecuteCancel then read, so a running check or a
 * cancel concerns only the playback that the latest Execute opened. canMoviePlay guards the start,
 * so a file with a visual track is opened but never started.
 */
#include "actions/ActionPlaySnd.h"

#include "platform/SoundFilePlayer.h"

#include <exception>

void ActionPlaySnd::Constructor() {
    FileTargetAction::Constructor();
}

bool ActionPlaySnd::canMoviePlay() const {
    try {
        return pSoundTargetMovie && !pSoundTargetMovie->hasVisualTrack();
    } catch (const std::exception&) {
        return false;
    }
}

void ActionPlaySnd::Execute() {
    try {
        const FolderItemPtr target = ActionTarget();
        if (!target) {
            reportInvalidParameters();
            return;
        }
        SoundFilePlayer& player = SoundFilePlayer::current();
        if (!player.hasSoundOutput()) {
            // The earlier playback is dropped here too, so IsRunning reports false after this
            // failed run.
            pSoundTargetMovie = nullptr;
            reportFailure(localizedString(QStringLiteral("There is no sound output on this computer.")));
            return;
        }
        pSoundTargetMovie = player.open(*target);
        // Also false when open gave no playback, so a null pointer never reaches start.
        if (!canMoviePlay())
            return;
        unMutedSound();
        try {
            pSoundTargetMovie->start();
        } catch (const std::exception&) {
            // A sound that does not start is not reported: the action simply plays nothing.
        }
    } catch (const std::exception&) {
        reportInvalidParameters();
    }
}

bool ActionPlaySnd::IsRunning() {
    try {
        return pSoundTargetMovie && pSoundTargetMovie->isPlaying();
    } catch (const std::exception&) {
        return false;
    }
}

void ActionPlaySnd::ExecuteCancel() {
    if (!IsRunning())
        return;
    try {
        pSoundTargetMovie->stop();
    } catch (const std::exception&) {
        // The playback is dropped all the same, which ends it.
    }
    pSoundTargetMovie = nullptr;
}
