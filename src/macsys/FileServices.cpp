#include "macsys/FileServices.h"

#include "macsys/LinuxFileServices.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<FileServices, LinuxFileServices>;
} // namespace

FileServices& FileServices::current() {
    return Installed::get();
}

void FileServices::setCurrent(std::shared_ptr<FileServices> services) {
    Installed::set(std::move(services));
}
