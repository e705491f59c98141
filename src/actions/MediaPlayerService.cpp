#include "actions/MediaPlayerService.h"

#include "actions/MprisMediaPlayerService.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<MediaPlayerService, MprisMediaPlayerService>;
} // namespace

MediaPlayerService& MediaPlayerService::current() {
    return Installed::get();
}

void MediaPlayerService::setCurrent(std::shared_ptr<MediaPlayerService> service) {
    Installed::set(std::move(service));
}
