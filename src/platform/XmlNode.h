#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QString>

class XmlDocument;

enum class XmlNodeType {
    Element,
    Text, // character data, CDATA sections included
    Document,
    Other // comments, processing instructions
};

// A handle on one node of an XmlDocument. Copies are handles on the same node, and a handle keeps
// the node's document alive. A default-made handle is null ("nil"): every operation on it other than
// isNull and comparison raises NilObjectException, as using a nil object does.
// Failing changes raise XmlDomException (see XmlException.h) and change nothing.
class XmlNode {
public:
    XmlNode() = default;
    // Adopts a node of a QDomDocument.
    explicit XmlNode(const QDomNode& node) : mNode(node), mDocument(node.ownerDocument()) {}

    bool isNull() const { return mNode.isNull(); }
    XmlNodeType type() const;
    // An element's tag name; "#text", "#cdata-section", "#comment", "#document" for the others.
    QString name() const;
    // The text of a text node (and of a comment); empty for elements and documents.
    QString value() const;
    // The text of all text nodes under this node, in document order; a text node's own text.
    QString textContent() const;

    // Null handles where there is no such node.
    XmlNode firstChild() const;
    XmlNode lastChild() const;
    // Both walk the children from the first: to visit every child, follow nextSibling instead.
    int childCount() const;
    // The child at index (0 is the first); null when index is out of range.
    XmlNode child(int index) const;
    XmlNode nextSibling() const;
    // Null for a document and for a node not (yet) placed in the tree.
    XmlNode parent() const;
    // The document this node belongs to; a document is its own.
    XmlDocument ownerDocument() const;

    // Appends child (moved there when it is placed elsewhere in the same document) and gives it back.
    XmlNode appendChild(const XmlNode& child);
    // Makes a new element of that name, appends it and gives it back.
    XmlNode appendElement(const QString& name);
    // Same, with one text node holding text inside the new element.
    XmlNode appendTextElement(const QString& name, const QString& text);

    // The attribute's value; empty when absent and for nodes that are not elements.
    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    // Only elements carry attributes.
    void setAttribute(const QString& name, const QString& value);

    const QDomNode& domNode() const { return mNode; }

    // An XML 1.0 Name: element and attribute names.
    static bool isValidName(const QString& name);
    // Only characters that XML 1.0 can carry (no control characters other than tab, line feed,
    // carriage return; no unpaired surrogate; not U+FFFE, U+FFFF).
    static bool isValidText(const QString& text);

    friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.mNode == b.mNode; }

protected:
    // A node of document, known to belong to it: asking QDom for a node's document walks up through
    // all its ancestors, which for every node of a deep tree would make reading it quadratic.
    XmlNode(const QDomNode& node, const QDomDocument& document) : mNode(node), mDocument(document) {}

    void requireNode() const;
    static void requireName(const QString& name);
    static void requireText(const QString& text);

    QDomNode mNode;
    // QDom frees a document's nodes with the document: holding it keeps this node valid.
    QDomDocument mDocument;
};
