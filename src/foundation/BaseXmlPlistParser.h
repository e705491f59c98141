#pragma once

#include "foundation/BaseObject.h"
#include "platform/Dictionary.h"
#include "platform/FolderItem.h"
#include "platform/Variant.h"
#include "platform/VariantArray.h"
#include "platform/XmlNode.h"

#include <QString>
#include <optional>

// Reads and writes one value tree (dictionaries, arrays, texts, numbers, Booleans, dates and raw
// bytes) as an XML property list: a document whose root element "plist" holds the root value's
// element. A parser either reads its root value from a file (NewObject<BaseXmlPlistParser>(file)),
// or starts with an empty Dictionary (NewObject<BaseXmlPlistParser>()) that the caller replaces
// through data() and writes.
//
// Element names are compared exactly (the writer writes them in lower case). Kinds as written:
//   Int32, Int64 "integer" (decimal) · Single, Double "real" (shortest text that reads back the same
//   number) · String "string" · Date "date" (its SQL date-time text, local time, whole seconds) ·
//   Boolean an empty "true" or "false" · MemoryBlock and Picture (its JPEG bytes) "data" (Base64 in
//   lines of 76 characters) · Dictionary "dict" (a "key" element, then the value, per entry, in the
//   dictionary's order; the empty key is an empty "key" element) · arrays "array".
// nil, Currency, Color and other objects are not written at all, nor is their dictionary key.
//
// Reading gives a "dict" as a Dictionary with String keys and an "array" as a VariantArray of
// Variants. An "integer" is the whole number at the start of its text, cut toward zero: an Int32,
// or an Int64 when the number does not fit an Int32 (so a written Int64 reads back as itself).
//
// Failures never throw (except the ones listed at write): libraryError keeps the last code.
//   -50   the file to read is nil or missing (no dialog)
//   1000  no "plist" element, or one without exactly one child (no dialog)
//   XmlException's number (1 cannot read, 2 not well-formed): with the error dialog
//   -108  a "key" that is the last child of its "dict", without a value: with the error dialog
//   XmlDomException's number: a value that XML cannot carry, or one nested deeper than the readers
//     go (kMaximumNestingDepth elements, "plist" included); the dialog, the rest is still written
//   -666  the file could not be saved (no dialog); the file that was there stays as it was
class BaseXmlPlistParser : public BaseObject {
public:
    BaseXmlPlistParser() = default;

    // True while there is a root value.
    bool isValid() const override;

    // A new, empty list: an empty Dictionary, version "1.0", no source file.
    void Constructor() override;
    // Reads the file. nil or missing: libraryError = -50 and nothing else. The file becomes the
    // default target of write() when a root value was read.
    virtual void Constructor(const FolderItemPtr& file);
    // The same for a file of a kind that may hold at most sizeLimit bytes: a larger one, or one that
    // is not a regular file, cannot be read (XmlException::CannotRead).
    virtual void Constructor(const FolderItemPtr& file, qint64 sizeLimit);

    // The "version" attribute of the root element, as read or to be written.
    virtual QString version() const;

    // Write the root value to the file read (write()) or to file: to the file itself when its name
    // contains ".plist", else to its sibling named name + ".plist". Nothing when the parser is not
    // valid or there is no file. True when the document was saved; a failed save sets libraryError
    // to -666 and leaves the file that was there untouched. A target that needs a sibling but has
    // no parent folder raises NilObjectException.
    virtual bool write();
    virtual bool write(const FolderItemPtr& file);

    // The root value itself (a Dictionary is handed out, not copied).
    Variant data() const { return mData; }
    // Takes an array, a Boolean, String, Int32, Single or Double, or a Dictionary, Date or
    // MemoryBlock; ignores anything else (nil included), leaving the root value as it was.
    void data(const Variant& value);

protected:
    Variant mData;
    QString mVersion;
    FolderItemPtr mSourceFile;

private:
    void _parse(const FolderItemPtr& file, qint64 sizeLimit);
    Variant _parseNode(const XmlNode& node);
    Variant _parseDictNode(const XmlNode& node);
    Variant _parseArrayNode(const XmlNode& node);
    Variant _parseSingleValueNode(const XmlNode& node);

    // The key of a dictionary entry; none for the root value and for array elements.
    using Key = std::optional<QString>;

    bool _flush(const FolderItemPtr& file);
    // depth: how deep the value's element stands in the document ("plist" is 1).
    void _flushValue(const Variant& value, XmlNode parent, const Key& key, int depth);
    void _flushDictionary(const Dictionary& dictionary, XmlNode parent, const Key& key, int depth);
    void _flushArray(const VariantArray& array, XmlNode parent, const Key& key, int depth);
    void _flushSingleValue(const Variant& value, XmlNode parent, const Key& key);
    static QString _valueTypeToXmlTag(const Variant& value);
};
