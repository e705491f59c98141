#pragma once

#include "platform/ReadLimits.h"
#include "platform/XmlException.h"
#include "platform/XmlNode.h"

#include <QByteArray>
#include <QString>

class FolderItem;
class QXmlStreamReader;

// An XML document: a tree of elements, texts, comments and processing instructions. Like its nodes
// it is a handle: copies refer to the same document.
//
// Loading keeps what the text says, except the layout: in an element that holds child elements, text
// made only of whitespace is indentation and is dropped, so "<plist>\n  <dict>" has one child. An
// element without child elements keeps all its text, whitespace alone included. The XML declaration
// and any document type declaration are not kept as nodes; saving writes its own declaration.
class XmlDocument : public XmlNode {
public:
    // A new document without any node.
    XmlDocument();

    // Replace the document's content by the one read; on failure they raise XmlException
    // (XmlException::NotWellFormed, with line and column in the message) and the document stays as
    // it was.
    void loadXml(const QString& text);
    // The encoding comes from the byte order mark or the XML declaration; UTF-8 without either.
    void loadBytes(const QByteArray& bytes);
    // XmlException::CannotRead when the file cannot be read, or is no regular file of at most
    // sizeLimit bytes.
    void loadFile(const FolderItem& file, qint64 sizeLimit = ReadLimit::kDefault);

    // A new element or text node of this document, not yet placed in the tree. XmlDomException
    // (InvalidCharacter) for a name that is not an XML name or text that XML cannot carry.
    XmlNode createElement(const QString& name) const;
    XmlNode createTextNode(const QString& text) const;

    // The root element; null when there is none.
    XmlNode documentElement() const;

    // The whole document as XML text: the declaration <?xml version="1.0" encoding="UTF-8"?>, then the
    // tree indented by two blanks per level.
    QString toString() const;
    // Writes toString() as UTF-8, replacing the file atomically: a failed save leaves the previous
    // file as it was, returns false and leaves the reason in the file's lastErrorCode and
    // lastErrorMessage. With ownerOnly the file is readable by its owner only.
    bool saveFile(FolderItem& file, bool ownerOnly = false) const;

private:
    friend class XmlNode;
    explicit XmlDocument(const QDomDocument& document) : XmlNode(document) {}

    QDomDocument document() const { return mNode.toDocument(); }
    void load(QXmlStreamReader& reader, const QString& source);
};
