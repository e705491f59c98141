/*
 * Both calls go through InstalledService keyed on ApplicationQuitter, which gives a
 * QtApplicationQuitter when no other quitter is installed.
 */
#include "platform/ApplicationQuitter.h"

#include "platform/InstalledService.h"
#include "platform/QtApplicationQuitter.h"

ApplicationQuitter& ApplicationQuitter::current() {
    return InstalledService<ApplicationQuitter, QtApplicationQuitter>::get();
}

void ApplicationQuitter::setCurrent(std::shared_ptr<ApplicationQuitter> quitter) {
    InstalledService<ApplicationQuitter, QtApplicationQuitter>::set(std::move(quitter));
}
