#pragma once

#include "platform/FolderItem.h"

#include <vector>

// The application's own sound library: a folder of sound files that the user fills by copying
// files in and empties by removing them one by one. Nothing in it is ever replaced or deleted by
// accident: a copy never takes the place of an entry of the same name, and a removal takes away
// exactly one entry of the folder itself, without following a symbolic link, and a folder only
// when it is empty. The folder is reached without following a link at its own name either.
class SoundLibraryFolder {
public:
    explicit SoundLibraryFolder(FolderItemPtr folder);

    // The visible entries (names not beginning with "."), folders included, sorted by name; none
    // when the folder is nil or cannot be listed. Bounded as BoundedFolderWalk's defaults: at most
    // the first 10 000 entries the listing gives, of the first 100 000 looked at.
    std::vector<FolderItemPtr> items() const;

    // Copies the regular file into the folder under its own name and answers the copy, owner-only.
    // nil when that fails, nothing then left behind: an entry of that name exists (the file itself
    // included), the file is no regular file or cannot be read, the folder is missing or a link.
    FolderItemPtr addCopy(const FolderItem& file) const;

    // Deletes item, which must be an entry of the folder itself: a file, or a link (never what it
    // points to), or an empty folder. false when it is not such an entry or the deletion fails.
    bool remove(const FolderItem& item) const;

private:
    FolderItemPtr mFolder;
};
