#include "platform/SoundFilePlayer.h"

#include "platform/QtSoundFilePlayer.h"

namespace {
std::shared_ptr<SoundFilePlayer>& installedPlayer() {
    static std::shared_ptr<SoundFilePlayer> player = std::make_shared<QtSoundFilePlayer>();
    return player;
}
} // namespace

SoundFilePlayer& SoundFilePlayer::current() {
    return *installedPlayer();
}

void SoundFilePlayer::setCurrent(std::shared_ptr<SoundFilePlayer> player) {
    installedPlayer() = player ? std::move(player) : std::make_shared<QtSoundFilePlayer>();
}
