#pragma once

#include "platform/FolderItem.h"

#include <vector>

// The order in which lists of files are shown: by name with letter case ignored, then by name
// exactly, then by path, so that the order is the same on every run and in every locale.
namespace FileNameOrder {
void sort(std::vector<FolderItemPtr>& items);
} // namespace FileNameOrder
