#include "platform/ApplicationQuitter.h"

#include "platform/QtApplicationQuitter.h"

namespace {
std::shared_ptr<ApplicationQuitter>& installedQuitter() {
    static std::shared_ptr<ApplicationQuitter> quitter = std::make_shared<QtApplicationQuitter>();
    return quitter;
}
} // namespace

ApplicationQuitter& ApplicationQuitter::current() {
    return *installedQuitter();
}

void ApplicationQuitter::setCurrent(std::shared_ptr<ApplicationQuitter> quitter) {
    installedQuitter() = quitter ? std::move(quitter) : std::make_shared<QtApplicationQuitter>();
}
