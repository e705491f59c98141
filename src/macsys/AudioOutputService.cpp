#include "macsys/AudioOutputService.h"

#include "macsys/PulseAudioOutputService.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<AudioOutputService, PulseAudioOutputService>;
} // namespace

bool AudioOutputService::noteReportedFailure(const QString& text) {
    if (mReportedFailures.contains(text))
        return false;
    mReportedFailures.insert(text);
    return true;
}

AudioOutputService& AudioOutputService::current() {
    return Installed::get();
}

void AudioOutputService::setCurrent(std::shared_ptr<AudioOutputService> service) {
    Installed::set(std::move(service));
}
