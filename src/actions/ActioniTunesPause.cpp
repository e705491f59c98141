/*
 * Pauses whichever music player is running, over the media-player bus service; if no player is
 * found, nothing happens.
 */
#include "actions/ActioniTunesPause.h"

#include "actions/MediaPlayerService.h"

#include <exception>

void ActioniTunesPause::Constructor() {
    ActioniTunes::Constructor();
}

void ActioniTunesPause::Execute() {
    try {
        const QString busName = anyPlayerBusName();
        // An empty bus name means no player runs, so no pause is sent and nothing is reported.
        if (!busName.isEmpty())
            MediaPlayerService::current().send(busName, MediaPlayerService::Command::Pause);
    } catch (const std::exception&) {
        reportInvalidParameters();
    }
}

QString ActioniTunesPause::ActionDescription() {
    return localizedString(actionName());
}
