#pragma once

#include "macsys/IconRefTable.h"
#include "macsys/IconServices.h"

#include <QIcon>

// Icons from the desktop's icon theme and QFileIconProvider: a file's icon follows its MIME type, a
// desktop file shows the icon of the application it starts, a folder the theme's folder icon.
class LinuxIconServices final : public IconServices {
public:
    std::int32_t getIconRef(const QString& creator, const QString& type, std::int32_t& ref) override;
    std::int32_t getIconRefFromFile(const FolderItem& item, std::int32_t& ref) override;
    std::int32_t getIconRefFromIconFile(const FolderItem& item, std::int32_t& ref) override;
    bool isValidIconRef(std::int32_t ref) override;
    std::int32_t acquireIconRef(std::int32_t ref) override;
    std::int32_t releaseIconRef(std::int32_t ref) override;
    std::int32_t plotIconRef(QPainter& painter, const Rect& rect, std::int16_t alignment,
                             std::int16_t transform, std::int32_t ref) override;
    QColor themeBrushColor(std::int16_t brush) override;

    // The icon a reference holds; a null icon for none.
    QIcon icon(std::int32_t ref) const;
    // How many counts the icon has; 0 for none.
    int retainCount(std::int32_t ref) const;

private:
    // Holds the icon under a new reference; kNoSuchIcon for a null icon.
    std::int32_t hold(const QIcon& icon, std::int32_t& ref);

    IconRefTable<QIcon> mIcons;
};
