/*
 * Both functions use the same InstalledService slot, which has QtSpeechService as its default
 * kind.
 */
#include "actions/SpeechService.h"

#include "actions/QtSpeechService.h"
#include "platform/InstalledService.h"

SpeechService& SpeechService::current() {
    return InstalledService<SpeechService, QtSpeechService>::get();
}

void SpeechService::setCurrent(std::shared_ptr<SpeechService> service) {
    InstalledService<SpeechService, QtSpeechService>::set(std::move(service));
}
