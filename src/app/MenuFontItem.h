#pragma once

#include "gui/MenuItem.h"

#include <memory>

// An entry of Format > Font: one more member of the "MenuFontItem" item set, made at start-up for
// each installed font after the first.
class MenuFontItem : public MenuItem {
public:
    // Named "MenuFontItem", AutoEnable on, index 0, no caption and no shortcut.
    MenuFontItem();

    // A new entry, made a member of the set in the application's menu bar (which gives it the next
    // index). It is in no menu until the caller appends it.
    static std::shared_ptr<MenuFontItem> New();
};
