#include "macsys/FileServices.h"

#include "macsys/LinuxFileServices.h"

namespace {
std::shared_ptr<FileServices>& installed() {
    static std::shared_ptr<FileServices> services = std::make_shared<LinuxFileServices>();
    return services;
}
} // namespace

FileServices& FileServices::current() {
    return *installed();
}

void FileServices::setCurrent(std::shared_ptr<FileServices> services) {
    installed() = services ? std::move(services) : std::make_shared<LinuxFileServices>();
}
