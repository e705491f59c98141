#pragma once

#include <memory>

namespace ZRKDataArchive {

// The type of an archive item's owner (the window or list that holds the document). It declares no
// operations: an item only keeps a reference to it and hands it back.
class DataArchiver {
public:
    virtual ~DataArchiver() = default;
};

using DataArchiverPtr = std::shared_ptr<DataArchiver>;

} // namespace ZRKDataArchive
