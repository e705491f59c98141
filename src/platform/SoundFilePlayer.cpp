#include "platform/SoundFilePlayer.h"

#include "platform/InstalledService.h"
#include "platform/QtSoundFilePlayer.h"

namespace {
using Installed = InstalledService<SoundFilePlayer, QtSoundFilePlayer>;
} // namespace

SoundFilePlayer& SoundFilePlayer::current() {
    return Installed::get();
}

void SoundFilePlayer::setCurrent(std::shared_ptr<SoundFilePlayer> player) {
    Installed::set(std::move(player));
}
