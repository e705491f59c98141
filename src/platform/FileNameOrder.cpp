/*
 * Sorts a list of folder items in place: each item's name and path are read once into a keyed
 * copy, the copies are sorted, and the items are moved back into the list in their new order.
 */
#include "platform/FileNameOrder.h"

#include <QString>
#include <algorithm>
#include <utility>

namespace FileNameOrder {
void sort(std::vector<FolderItemPtr>& items) {
    struct Keyed {
        QString name;
        QString path;
        FolderItemPtr item;
    };
    // The texts are made once per item, not once per comparison.
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (FolderItemPtr& item : items)
        keyed.push_back({item->name(), item->absolutePath(), std::move(item)});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Case-folded first, then exact by UTF-16 value, so "a", "A", "b" sort as "A", "a", "b";
        // equal names in different folders fall to the path.
        if (const int folded = a.name.compare(b.name, Qt::CaseInsensitive); folded != 0)
            return folded < 0;
        if (const int exact = a.name.compare(b.name); exact != 0)
            return exact < 0;
        return a.path < b.path;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        items[i] = std::move(keyed[i].item);
}
} // namespace FileNameOrder
