/*
 * Reaches the installed alert sound player through InstalledService, with QtAlertSoundPlayer as
 * the default type.
 */
#include "platform/AlertSoundPlayer.h"

#include "platform/InstalledService.h"
#include "platform/QtAlertSoundPlayer.h"

AlertSoundPlayer& AlertSoundPlayer::current() {
    return InstalledService<AlertSoundPlayer, QtAlertSoundPlayer>::get();
}

void AlertSoundPlayer::setCurrent(std::shared_ptr<AlertSoundPlayer> player) {
    InstalledService<AlertSoundPlayer, QtAlertSoundPlayer>::set(std::move(player));
}
