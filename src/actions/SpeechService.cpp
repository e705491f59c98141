#include "actions/SpeechService.h"

#include "actions/QtSpeechService.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<SpeechService, QtSpeechService>;
} // namespace

SpeechService& SpeechService::current() {
    return Installed::get();
}

void SpeechService::setCurrent(std::shared_ptr<SpeechService> service) {
    Installed::set(std::move(service));
}
