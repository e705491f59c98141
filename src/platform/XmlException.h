#pragma once

#include "platform/RuntimeException.h"

// A document could not be loaded: the file could not be read, or its text is not well-formed XML.
// The message says where the text went wrong (line and column) and why.
class XmlException : public RuntimeException {
public:
    // The file could not be read at all.
    static constexpr int CannotRead = 1;
    // The text is not well-formed XML (this includes an empty text, a text cut short, and elements
    // nested deeper than kMaximumNestingDepth, see NestingLimit.h).
    static constexpr int NotWellFormed = 2;

    XmlException(int errorNumber, const QString& message) : RuntimeException(message, errorNumber) {}
};

// The document model refused an operation; nothing was changed. The numbers are those that the
// W3C DOM gives to the same refusals.
class XmlDomException : public RuntimeException {
public:
    // The node cannot go there: no node, a node into itself or its own descendant, a second
    // document element, text directly in the document, a child for a node that holds none.
    static constexpr int HierarchyRequest = 3;
    // The node belongs to another document.
    static constexpr int WrongDocument = 4;
    // A name that is not an XML name, or text holding a character that XML cannot carry.
    static constexpr int InvalidCharacter = 5;
    // Attributes on a node that is not an element.
    static constexpr int NotSupported = 9;

    XmlDomException(int errorNumber, const QString& message) : RuntimeException(message, errorNumber) {}
};
