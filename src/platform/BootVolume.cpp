/*
 * A chosen name, held in a function-local static, wins over the root file system's label until
 * std::nullopt clears it.
 */
#include "platform/BootVolume.h"

#include <QStorageInfo>

namespace {
std::optional<QString>& chosenName() {
    static std::optional<QString> name;
    return name;
}
} // namespace

QString BootVolume::name() {
    if (chosenName())
        return *chosenName();
    return QStorageInfo::root().name();
}

void BootVolume::setName(std::optional<QString> name) {
    chosenName() = std::move(name);
}
