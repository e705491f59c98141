/*
 * Sets the running player's volume from the "AVOL" percentage by converting it to the 0.0–1.0
 * scale the service takes; with no player running nothing is sent.
 */
#include "actions/ActioniTunesVolume.h"

#include "actions/MediaPlayerService.h"
#include "platform/TextFunctions.h"

#include <cstdint>
#include <exception>

namespace {
const QString kVolume = QStringLiteral("AVOL");
constexpr std::int32_t kDefaultVolume = 50;
} // namespace

void ActioniTunesVolume::Constructor() {
    ActioniTunes::Constructor();
    Parameter(kVolume, kDefaultVolume);
}

void ActioniTunesVolume::Execute() {
    try {
        const QString busName = anyPlayerBusName();
        if (busName.isEmpty())
            return;
        // The player's volume runs from 0.0 to 1.0.
        const std::int32_t percent = Parameter(kVolume).toInt32();
        // Dividing by 100.0 keeps the fraction: 50 becomes 0.5, and 150 becomes 1.5, passed on for
        // the player to limit.
        MediaPlayerService::current().setVolume(busName, percent / 100.0);
    } catch (const std::exception&) {
        reportInvalidParameters();
    }
}

QString ActioniTunesVolume::ActionDescription() {
    // With "AVOL" at 50, the "^0" becomes "50 %".
    return Replace(localizedString(actionName()), QStringLiteral("^0"),
                   Parameter(kVolume).toString() + QStringLiteral(" %"));
}
