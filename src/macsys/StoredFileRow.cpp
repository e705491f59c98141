/*
 * Finds a stored file's row in two passes. An entry whose lexically normalised path equals the
 * stored one wins at once. Only when none does are entries compared on disk with
 * ZRK_LibMacFile::equal; there a same-name match returns at once and the first match under another
 * name is kept as the fallback.
 */
#include "macsys/StoredFileRow.h"

#include "macsys/ZRK_LibMacFile.h"

#include <cstddef>
#include <optional>

namespace {
std::filesystem::path normalPathOf(const FolderItem& item) {
    return item.path().lexically_normal();
}
} // namespace

int StoredFileRow::find(const std::vector<FolderItemPtr>& entries, const FolderItemPtr& stored,
                        SameFile sameFile) {
    if (!stored)
        return -1;
    const std::filesystem::path storedPath = normalPathOf(*stored);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] && normalPathOf(*entries[i]) == storedPath)
            return static_cast<int>(i);
    }
    const QString storedName = stored->name();
    std::optional<int> otherName;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const FolderItemPtr& entry = entries[i];
        if (!entry)
            continue;
        const bool sameName = entry->name().compare(storedName, Qt::CaseInsensitive) == 0;
        // Once a fallback is found, only same-name entries are still checked, so at most one match
        // under another name is kept.
        if (!sameName && (sameFile == SameFile::SameNameOnly || otherName))
            continue;
        if (!ZRK_LibMacFile::equal(*entry, stored))
            continue;
        if (sameName)
            return static_cast<int>(i);
        otherName = static_cast<int>(i);
    }
    return otherName.value_or(-1);
}
