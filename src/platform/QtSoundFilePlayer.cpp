/*
 * Gives a QtSoundPlayback only while an application object exists, and only for an existing,
 * readable file that is not a folder; otherwise it gives null.
 */
#include "platform/QtSoundFilePlayer.h"

#include "platform/QtSoundPlayback.h"
#include "platform/SoundOutputCheck.h"

#include <QCoreApplication>

bool QtSoundFilePlayer::hasSoundOutput() {
    return SoundOutputCheck::canPlay();
}

SoundPlaybackPtr QtSoundFilePlayer::open(const FolderItem& file) {
    // The media backend needs the application's event loop.
    if (!QCoreApplication::instance() || !file.exists() || file.isDirectory() || !file.isReadable())
        return nullptr;
    return std::make_shared<QtSoundPlayback>(file.absolutePath());
}
