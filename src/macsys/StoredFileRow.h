#pragma once

#include "platform/FolderItem.h"

#include <vector>

// Which entry of a list shows a stored file. A list can name one file several times (the desktop's
// sound theme links several sounds to one file): the entry whose own path is the stored path is the
// one the user chose; an entry that is the same file under another path (a linked folder, a link)
// stands for it only when no entry has the stored path, and of those the one of the stored name
// comes first.
class StoredFileRow {
public:
    // Which entries may be looked up on disk when no entry has the stored path.
    enum class SameFile {
        AnyEntry,
        // Only entries of the stored file's name (long lists, where a look-up per entry is too slow).
        SameNameOnly,
    };

    // The index of the entry for stored; -1 for a nil stored file and when no entry stands for it.
    // Nil entries are passed over.
    static int find(const std::vector<FolderItemPtr>& entries, const FolderItemPtr& stored,
                    SameFile sameFile = SameFile::AnyEntry);
};
