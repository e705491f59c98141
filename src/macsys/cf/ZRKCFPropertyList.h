#pragma once

#include "macsys/cf/ZRKBaseCFObject.h"
#include "platform/FolderItem.h"

#include <QString>
#include <cstdint>
#include <memory>

class ZRKCFPropertyList;
using ZRKCFPropertyListPtr = std::shared_ptr<ZRKCFPropertyList>;

// Holds the root object of a property list (a dictionary, array, string, number, date, data or
// Boolean, with everything below it) and converts between it and its XML text. It reads a list
// from a file, a data object of the layer or XML text, or shares the object of another wrapper.
// Every operation that sets the list first lets go of the previous root, so a failed set leaves
// the list empty. copy() and copyReference() copy nothing.
//
// The mutability option goes to the parser as it is: 0 immutable, 1 mutable containers, 2 mutable
// containers and leaves.
//
// Codes: -50 a missing file (nil or not on disk), an empty XML text, a nil file to write;
// -108 the file to write cannot be opened; -666 the parser refuses the text (and shows its reason
// in a plain message box), the XML text cannot be produced, or writing the file fails; the layer's
// read error (kCFURL...Error) when the file to read cannot be read.
class ZRKCFPropertyList : public ZRKBaseCFObject {
public:
    ZRKCFPropertyList() = default;

    // An empty list.
    void Constructor() override;
    virtual void Constructor(const FolderItemPtr& file, std::uint32_t mutabilityOption);
    virtual void Constructor(CFTypeRef data, std::uint32_t mutabilityOption);
    virtual void Constructor(const QString& xmlText, std::uint32_t mutabilityOption);
    virtual void Constructor(const ZRKBaseCFObjectPtr& other);

    // Reads the whole file and parses it.
    virtual void setFromFile(const FolderItemPtr& file, std::uint32_t mutabilityOption);
    // Parses the bytes of a data object; the caller keeps its data object. 0: nothing, no code.
    virtual void setFromData(CFTypeRef data, std::uint32_t mutabilityOption);
    // Shares other's object (retained once more) when other is there and valid; no test of its kind.
    virtual void setFromCFObject(const ZRKBaseCFObjectPtr& other);

    // The XML text of the root object; "" when the list is empty or on failure (-666).
    virtual QString xmlData();
    // xmlData(option) = text: replaces the list by the one parsed from text ("": -50).
    virtual void xmlData(std::uint32_t mutabilityOption, const QString& text);

    // Writes the XML text to the file, atomically (a failed write leaves the file that was there);
    // an empty list writes an empty file. A name that does not contain ".plist" (in any letter
    // case) gets ".plist" appended: the file written is then that sibling.
    virtual void write(const FolderItemPtr& file);
};
