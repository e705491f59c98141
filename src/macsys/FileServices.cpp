/*
 * Looks up and replaces the process's file services through InstalledService, given
 * LinuxFileServices as the backend type.
 */
#include "macsys/FileServices.h"

#include "macsys/LinuxFileServices.h"
#include "platform/InstalledService.h"

FileServices& FileServices::current() {
    return InstalledService<FileServices, LinuxFileServices>::get();
}

void FileServices::setCurrent(std::shared_ptr<FileServices> services) {
    InstalledService<FileServices, LinuxFileServices>::set(std::move(services));
}
