#include "actions/MediaPlayerService.h"

#include "actions/MprisMediaPlayerService.h"

namespace {
std::shared_ptr<MediaPlayerService>& installed() {
    static std::shared_ptr<MediaPlayerService> service;
    return service;
}
} // namespace

MediaPlayerService& MediaPlayerService::current() {
    std::shared_ptr<MediaPlayerService>& service = installed();
    if (!service)
        service = std::make_shared<MprisMediaPlayerService>();
    return *service;
}

void MediaPlayerService::setCurrent(std::shared_ptr<MediaPlayerService> service) {
    installed() = std::move(service);
}
