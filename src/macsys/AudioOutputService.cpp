/*
 * Forwards current and setCurrent to InstalledService with PulseAudioOutputService as the backend
 * type, and keeps the set of failure texts already reported.
 */
#include "macsys/AudioOutputService.h"

#include "macsys/PulseAudioOutputService.h"
#include "platform/InstalledService.h"

bool AudioOutputService::noteReportedFailure(const QString& text) {
    // A remembered text means the failure was reported already, so the answer is false.
    if (mReportedFailures.contains(text))
        return false;
    mReportedFailures.insert(text);
    return true;
}

AudioOutputService& AudioOutputService::current() {
    return InstalledService<AudioOutputService, PulseAudioOutputService>::get();
}

void AudioOutputService::setCurrent(std::shared_ptr<AudioOutputService> service) {
    InstalledService<AudioOutputService, PulseAudioOutputService>::set(std::move(service));
}
