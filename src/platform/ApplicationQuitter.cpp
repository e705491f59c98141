#include "platform/ApplicationQuitter.h"

#include "platform/InstalledService.h"
#include "platform/QtApplicationQuitter.h"

namespace {
using Installed = InstalledService<ApplicationQuitter, QtApplicationQuitter>;
} // namespace

ApplicationQuitter& ApplicationQuitter::current() {
    return Installed::get();
}

void ApplicationQuitter::setCurrent(std::shared_ptr<ApplicationQuitter> quitter) {
    Installed::set(std::move(quitter));
}
