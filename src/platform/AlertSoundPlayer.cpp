#include "platform/AlertSoundPlayer.h"

#include "platform/InstalledService.h"
#include "platform/QtAlertSoundPlayer.h"

namespace {
using Installed = InstalledService<AlertSoundPlayer, QtAlertSoundPlayer>;
} // namespace

AlertSoundPlayer& AlertSoundPlayer::current() {
    return Installed::get();
}

void AlertSoundPlayer::setCurrent(std::shared_ptr<AlertSoundPlayer> player) {
    Installed::set(std::move(player));
}
