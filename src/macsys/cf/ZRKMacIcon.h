#pragma once

#include "foundation/BaseObject.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <QString>
#include <cstdint>

class QPainter;

// One icon of the icon services: the icon the file manager shows for a file or folder, the icon in
// an icon file, or the icon for a creator and type code pair. It draws into any painter and
// converts to a picture of its size on a theme background, kept until the icon or a drawing
// setting changes. Failures leave the status of the last icon call in libraryError.
class ZRKMacIcon : public BaseObject {
public:
    ZRKMacIcon() = default;
    ~ZRKMacIcon() override;
    ZRKMacIcon(const ZRKMacIcon&) = delete;
    ZRKMacIcon& operator=(const ZRKMacIcon&) = delete;

    // An icon is held and the icon services still know it.
    bool isValid() const override;
    // Gives the icon back; nothing else is reset.
    void defaultStatus() override;
    // No icon, size 32, alignment 0, transform 0, background -2 (white).
    void Constructor() override;
    virtual void Destructor();

    virtual std::int16_t alignment() const { return iconAlign; }
    virtual void alignment(std::int16_t value);
    virtual std::int16_t transform() const { return iconTransform; }
    virtual void transform(std::int16_t value);
    virtual std::int32_t size() const { return iconSize; }
    virtual void size(std::int32_t value);

    // Draws the icon into the square of side size() at (x, y). Nothing without a painter or an icon.
    virtual void Draw(QPainter* g, std::int32_t x, std::int32_t y);
    // The picture of the icon: size() by size() pixels on the background, kept until the icon or a
    // setting changes; nil without an icon.
    virtual explicit operator PicturePtr();
    // Takes its own count on an icon reference.
    virtual void Constructor(std::int32_t ref);
    // The icon in an icon file; a file with none gives the generic document icon, a folder the
    // generic folder icon.
    virtual void setFromIcnsFile(const FolderItemPtr& item);
    virtual std::int16_t background() const { return iconBackground; }
    virtual void background(std::int16_t value);
    // The icon for the code pair, creator first. A code that is not four characters long stands for
    // "macs" (creator) or "????" (type); type "fldr" is a folder.
    virtual void setFromTypeCreator(const QString& creator, const QString& type);
    // The icon the file manager shows for the item; a nil or missing item gives the generic
    // document icon.
    virtual void setFromFile(const FolderItemPtr& item);
    // Draws the icon into the rectangle of the given width and height at (x, y).
    virtual void Draw(QPainter* g, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    virtual void Constructor(const QString& creator, const QString& type);
    // The icon reference, without a count of its own.
    virtual explicit operator std::int32_t() const { return iconRef; }

protected:
    // Gives back the held icon and drops the picture; its status becomes libraryError.
    virtual void Release();
    // Gives back the held icon, then takes a count on ref (-50 for a reference below 1).
    virtual void Retain(std::int32_t ref);
    virtual void setFromIconRef(std::int32_t ref);

    std::int32_t iconRef = 0;
    std::int32_t iconSize = 32;
    std::int16_t iconTransform = 0;
    std::int16_t iconAlign = 0;
    PicturePtr icon;
    std::int16_t iconBackground = -2;

private:
    // Plots into the rectangle whose right and bottom edges are one less than x + width, y + height.
    void plot(QPainter* g, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // Takes a reference that a lookup handed out (its one count is now ours) with the lookup's status.
    void adopt(std::int32_t status, std::int32_t ref);
};

using ZRKMacIconPtr = std::shared_ptr<ZRKMacIcon>;
