#include "platform/AlertSoundPlayer.h"

#include "platform/QtAlertSoundPlayer.h"

namespace {
std::shared_ptr<AlertSoundPlayer>& installedPlayer() {
    static std::shared_ptr<AlertSoundPlayer> player = std::make_shared<QtAlertSoundPlayer>();
    return player;
}
} // namespace

AlertSoundPlayer& AlertSoundPlayer::current() {
    return *installedPlayer();
}

void AlertSoundPlayer::setCurrent(std::shared_ptr<AlertSoundPlayer> player) {
    installedPlayer() = player ? std::move(player) : std::make_shared<QtAlertSoundPlayer>();
}
