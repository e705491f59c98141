#pragma once

#include "platform/CFBase.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The XML form of property lists (the published format, version 1.0): a document whose root
// element "plist" holds one value element. Values and their elements:
//   string "string" · number "integer" (a 32-bit or 64-bit kind; read as a 32-bit number when it
//   fits) or "real" (shortest text that reads back the same number; "nan", "+infinity",
//   "-infinity") · Boolean an empty "true" or "false" · date "date" (UTC, whole seconds,
//   "YYYY-MM-DDTHH:MM:SSZ") · data "data" (Base64; white space is ignored when read) · array
//   "array" · dictionary "dict" (per entry a "key" element with the key's text, then the value; keys
//   must be strings, written in the dictionary's order).
class CFPropertyListXml {
public:
    // The root object of the document in bytes: a new object owned by the caller, or 0 with the
    // reason in *errorMessage (when it is not null). With mutableContainers the arrays and
    // dictionaries of the tree are mutable; strings, numbers, data and dates have no mutable form.
    static CFTypeRef read(const QByteArray& bytes, bool mutableContainers, QString* errorMessage);

    // The XML text of the tree below root, as UTF-8; nullopt when the tree holds something that a
    // property list cannot carry: an object of another kind (URL, bundle), a dictionary key that
    // is not a string, a text with characters that XML cannot carry, or a container that holds
    // itself. root must be alive.
    static std::optional<QByteArray> write(CFTypeRef root);
};
