#pragma once

#include "platform/FolderItem.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

// A walk through a folder tree that costs no more than a listing of a few thousand files, however
// huge or looping the tree: bounded in depth, in the entries it looks at and in the entries it
// keeps. Breadth first, so that when a bound ends the walk the entries nearest the top are the
// ones kept. Hidden entries (names beginning with ".") are passed over; a symbolic link to a
// folder is never entered; what cannot be read is passed over quietly. Every listing of a folder
// that the user or a file can fill (the music library, the own sound library) goes through here.
class BoundedFolderWalk {
public:
    struct Bounds {
        // Folder levels below the top that are entered (0: the top folder only).
        int depth = 8;
        // Entries kept (files, for most walks); the walk ends when it has this many.
        std::size_t files = 10000;
        // Entries looked at, of any kind; the walk ends after this many.
        std::size_t entries = 100000;
    };

    // Whether a visible entry is kept. The entry's kind comes from the listing where the file
    // system gives it, so a test of its kind reads no file's status (except through a link).
    using Keep = std::function<bool(const std::filesystem::directory_entry&)>;

    // The kept entries below top, in the order walked; none when top is no folder.
    static std::vector<FolderItemPtr> run(const std::filesystem::path& top, const Bounds& bounds,
                                          const Keep& keep);
};
