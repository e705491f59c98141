#pragma once

#include "gui/MenuItem.h"

#include <QStringList>
#include <cstdint>

// The texts of a menu's items, in order.
inline QStringList captions(const MenuItem& parent) {
    QStringList texts;
    for (std::int32_t i = 0; i < parent.Count(); ++i)
        texts << parent.Item(i)->Text();
    return texts;
}
