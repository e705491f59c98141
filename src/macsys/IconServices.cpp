#include "macsys/IconServices.h"

#include "macsys/LinuxIconServices.h"

namespace {
std::shared_ptr<IconServices>& installed() {
    static std::shared_ptr<IconServices> services = std::make_shared<LinuxIconServices>();
    return services;
}
} // namespace

IconServices& IconServices::current() {
    return *installed();
}

void IconServices::setCurrent(std::shared_ptr<IconServices> services) {
    installed() = services ? std::move(services) : std::make_shared<LinuxIconServices>();
}
