#include "macsys/AudioOutputService.h"

#include "macsys/PulseAudioOutputService.h"

namespace {
std::shared_ptr<AudioOutputService>& installed() {
    static std::shared_ptr<AudioOutputService> service = std::make_shared<PulseAudioOutputService>();
    return service;
}
} // namespace

bool AudioOutputService::noteReportedFailure(const QString& text) {
    if (mReportedFailures.contains(text))
        return false;
    mReportedFailures.insert(text);
    return true;
}

AudioOutputService& AudioOutputService::current() {
    return *installed();
}

void AudioOutputService::setCurrent(std::shared_ptr<AudioOutputService> service) {
    installed() = service ? std::move(service) : std::make_shared<PulseAudioOutputService>();
}
