#pragma once

#include "macsys/IconRefTable.h"
#include "macsys/IconServices.h"

#include <QString>
#include <vector>

// Icon services for tests. Every lookup is recorded as text ("type <creator> <type>",
// "file <path>", "icon file <path>") and, unless told to fail, hands out a new reference whose
// icon is that text; plotting records its arguments and fills the rectangle with plotColor.
class RecordingIconServices final : public IconServices {
public:
    struct Plot {
        Rect rect;
        std::int16_t alignment = 0;
        std::int16_t transform = 0;
        std::int32_t ref = 0;
    };

    std::int32_t getIconRef(const QString& creator, const QString& type, std::int32_t& ref) override;
    std::int32_t getIconRefFromFile(const FolderItem& item, std::int32_t& ref) override;
    std::int32_t getIconRefFromIconFile(const FolderItem& item, std::int32_t& ref) override;
    bool isValidIconRef(std::int32_t ref) override;
    std::int32_t acquireIconRef(std::int32_t ref) override;
    std::int32_t releaseIconRef(std::int32_t ref) override;
    std::int32_t plotIconRef(QPainter& painter, const Rect& rect, std::int16_t alignment,
                             std::int16_t transform, std::int32_t ref) override;
    QColor themeBrushColor(std::int16_t brush) override;

    // What the icon of a reference was made from; "" for none.
    QString description(std::int32_t ref) const;
    int retainCount(std::int32_t ref) const;

    // Statuses to answer instead of success: the code-pair and file lookups, the icon-file lookup,
    // the plot. With plotThrows a plot raises a RuntimeException instead.
    std::int32_t lookupStatus = 0;
    std::int32_t iconFileStatus = 0;
    std::int32_t plotStatus = 0;
    bool plotThrows = false;
    QColor plotColor = Qt::black;
    // The colour of every theme brush other than -2 (white).
    QColor otherBrushColor = Qt::gray;

    std::vector<QString> lookups;
    std::vector<Plot> plots;
    std::vector<std::int32_t> releases;

private:
    std::int32_t lookup(const QString& description, std::int32_t status, std::int32_t& ref);

    IconRefTable<QString> mIcons;
};
