#include "actions/SpeechService.h"

#include "actions/QtSpeechService.h"

namespace {
std::shared_ptr<SpeechService>& installed() {
    static std::shared_ptr<SpeechService> service;
    return service;
}
} // namespace

SpeechService& SpeechService::current() {
    std::shared_ptr<SpeechService>& service = installed();
    if (!service)
        service = std::make_shared<QtSpeechService>();
    return *service;
}

void SpeechService::setCurrent(std::shared_ptr<SpeechService> service) {
    installed() = std::move(service);
}
