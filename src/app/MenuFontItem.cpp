/*
 * Creates Format > Font entries and registers each new one with the shared menu bar through
 * InstallClone.
 */
#include "app/MenuFontItem.h"

#include "app/Menu.h"

MenuFontItem::MenuFontItem() {
    setName(QStringLiteral("MenuFontItem"));
    setAutoEnable(true);
    setIndex(0);
    setText({});
    setKeyboardShortcut({});
}

std::shared_ptr<MenuFontItem> MenuFontItem::New() {
    auto item = std::make_shared<MenuFontItem>();
    AppMenu::Menu()->InstallClone(item);
    return item;
}
