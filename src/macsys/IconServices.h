#pragma once

#include "platform/FolderItem.h"

#include <QColor>
#include <cstdint>
#include <memory>

class QPainter;

// Icons of files, folders and file kinds, each held under a counted 32-bit reference (0 = none):
// a lookup hands out a new reference with a count of 1, which its receiver gives back with
// releaseIconRef. Operations answer a status: 0 on success, else one of the codes below or a file
// error code of ZRK_LibMacFile. The real backend draws on the icon theme; tests install a
// recording one.
class IconServices {
public:
    // The reference names no icon.
    static constexpr std::int32_t kInvalidIconRef = -2580;
    // No icon could be found or read.
    static constexpr std::int32_t kNoSuchIcon = -2582;

    // The corners of a drawing rectangle, right and bottom excluded, as 16-bit values.
    struct Rect {
        std::int16_t top = 0;
        std::int16_t left = 0;
        std::int16_t bottom = 0;
        std::int16_t right = 0;
        friend bool operator==(const Rect&, const Rect&) = default;
    };

    virtual ~IconServices() = default;

    // The icon for a kind of item named by a creator and a type code (four characters each): type
    // "fldr" is a folder, anything else a document of no known kind.
    virtual std::int32_t getIconRef(const QString& creator, const QString& type, std::int32_t& ref) = 0;
    // The icon the file manager shows for this existing file or folder.
    virtual std::int32_t getIconRefFromFile(const FolderItem& item, std::int32_t& ref) = 0;
    // The icon stored in an icon file (a picture file of any format the toolkit reads).
    virtual std::int32_t getIconRefFromIconFile(const FolderItem& item, std::int32_t& ref) = 0;

    virtual bool isValidIconRef(std::int32_t ref) = 0;
    // One more count on the icon.
    virtual std::int32_t acquireIconRef(std::int32_t ref) = 0;
    // One count less; the icon goes away with its last count.
    virtual std::int32_t releaseIconRef(std::int32_t ref) = 0;

    // Draws the icon into the rectangle. alignment and transform use the icon-service values:
    // alignment 0 centres; vertically 1 centre, 2 top, 3 bottom; horizontally 4 centre, 8 left,
    // 12 right (summed). Transform 1 draws the icon disabled, 0x4000 selected, others as it is.
    virtual std::int32_t plotIconRef(QPainter& painter, const Rect& rect, std::int16_t alignment,
                                     std::int16_t transform, std::int32_t ref) = 0;

    // The colour of a theme brush: -2 white, -1 black, any other the window background of the
    // current palette.
    virtual QColor themeBrushColor(std::int16_t brush) = 0;

    static IconServices& current();
    // nullptr goes back to the default backend.
    static void setCurrent(std::shared_ptr<IconServices> services);
};
