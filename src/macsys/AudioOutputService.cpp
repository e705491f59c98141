#include "macsys/AudioOutputService.h"

#include "macsys/UnavailableAudioOutputService.h"

namespace {
std::shared_ptr<AudioOutputService>& installed() {
    static std::shared_ptr<AudioOutputService> service = std::make_shared<UnavailableAudioOutputService>();
    return service;
}
} // namespace

AudioOutputService& AudioOutputService::current() {
    return *installed();
}

void AudioOutputService::setCurrent(std::shared_ptr<AudioOutputService> service) {
    installed() = service ? std::move(service) : std::make_shared<UnavailableAudioOutputService>();
}
