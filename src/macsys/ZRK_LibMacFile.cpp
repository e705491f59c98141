#include "macsys/ZRK_LibMacFile.h"

#include "macsys/FileServices.h"

namespace ZRK_LibMacFile {
std::uint16_t finderFlags(const FolderItem& item) {
    return FileServices::current().finderFlags(item);
}

void finderFlags(const FolderItem& item, std::uint16_t flags) {
    FileServices::current().setFinderFlags(item, flags);
}

std::int32_t recursiveDelete(const FolderItem& item) {
    return FileServices::current().recursiveDelete(item);
}
} // namespace ZRK_LibMacFile
