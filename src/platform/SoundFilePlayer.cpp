/*
 * Both calls go through InstalledService, which falls back to a QtSoundFilePlayer when no player
 * is installed.
 */
#include "platform/SoundFilePlayer.h"

#include "platform/InstalledService.h"
#include "platform/QtSoundFilePlayer.h"

SoundFilePlayer& SoundFilePlayer::current() {
    return InstalledService<SoundFilePlayer, QtSoundFilePlayer>::get();
}

void SoundFilePlayer::setCurrent(std::shared_ptr<SoundFilePlayer> player) {
    InstalledService<SoundFilePlayer, QtSoundFilePlayer>::set(std::move(player));
}
