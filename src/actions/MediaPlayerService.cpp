/*
 * Both accessors share one InstalledService slot with the MPRIS backend as its default, so a
 * recording service installed by tests replaces it everywhere.
 */
#include "actions/MediaPlayerService.h"

#include "actions/MprisMediaPlayerService.h"
#include "platform/InstalledService.h"

MediaPlayerService& MediaPlayerService::current() {
    return InstalledService<MediaPlayerService, MprisMediaPlayerService>::get();
}

void MediaPlayerService::setCurrent(std::shared_ptr<MediaPlayerService> service) {
    InstalledService<MediaPlayerService, MprisMediaPlayerService>::set(std::move(service));
}
