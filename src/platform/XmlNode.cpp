/*
 * Wraps QDom nodes in handles that check each step. Every node operation first calls requireNode,
 * so a null handle raises NilObjectException. Names and text are tested code point by code point
 * against the XML 1.0 character classes through allCodePoints, which joins surrogate pairs before
 * testing them. Navigation hands the known mDocument to each new handle instead of asking QDom for
 * it. appendChild checks the hierarchy before it asks QDom to append. appendElement and
 * appendTextElement first build their nodes through the owner document.
 */
#include "platform/XmlNode.h"

#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"
#include "platform/XmlException.h"

#include <QDomElement>

namespace {
// These are the XML 1.0 NameStartChar ranges. Digits, hyphen and period are left out, so "1a" or
// "-x" fails as a name.
bool isNameStartChar(char32_t c) {
    return c == U':' || c == U'_' || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// NameChar adds what may follow the first character: hyphen, period, digits, middle dot and
// combining marks.
bool isNameChar(char32_t c) {
    return isNameStartChar(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// This is the XML 1.0 Char class: tab, line feed, carriage return and everything from U+0020 up,
// except the surrogate block and U+FFFE, U+FFFF. For example, U+0001 fails.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Calls accept for every code point of text; false at the first it refuses. An unpaired surrogate
// is refused as such (it is no character at all).
template <typename Accept> bool allCodePoints(const QString& text, Accept accept) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text.at(i);
        char32_t code = unit.unicode();
        // A high surrogate followed by a low one forms one supplementary code point, and the low
        // unit is skipped. For example, U+D83D U+DE00 gives U+1F600.
        if (unit.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(unit, text.at(i + 1));
            ++i;
        } else if (unit.isSurrogate()) {
            return false;
        }
        if (!accept(code, i == 0))
            return false;
    }
    // An empty text passes, because it has no code point to refuse.
    return true;
}

// Appends the data of every text node under node, CDATA sections included, recursing into elements
// in document order. Comments and processing instructions add nothing.
void collectText(const QDomNode& node, QString& text) {
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isText())
            text += child.nodeValue();
        else if (child.isElement())
            collectText(child, text);
    }
}
} // namespace

// Empty is refused explicitly, because allCodePoints accepts a text with no code points.
bool XmlNode::isValidName(const QString& name) {
    return !name.isEmpty() && allCodePoints(name, [](char32_t c, bool first) {
        return first ? isNameStartChar(c) : isNameChar(c);
    });
}

bool XmlNode::isValidText(const QString& text) {
    return allCodePoints(text, [](char32_t c, bool) { return isXmlChar(c); });
}

void XmlNode::requireNode() const {
    if (mNode.isNull())
        throw NilObjectException(QStringLiteral("The XML node is nil"));
}

// Used by setAttribute and by XmlDocument's create methods, so a bad name raises before any node
// is made or changed.
void XmlNode::requireName(const QString& name) {
    if (!isValidName(name))
        throw XmlDomException(XmlDomException::InvalidCharacter,
                              QStringLiteral("“%1” is not a valid XML name").arg(name));
}

void XmlNode::requireText(const QString& text) {
    if (!isValidText(text))
        throw XmlDomException(XmlDomException::InvalidCharacter,
                              QStringLiteral("The text holds a character that XML cannot carry"));
}

// CDATA sections also satisfy isText and so count as Text. Comments and processing instructions
// fall through to Other.
XmlNodeType XmlNode::type() const {
    requireNode();
    if (mNode.isElement())
        return XmlNodeType::Element;
    if (mNode.isText()) // CDATA sections too
        return XmlNodeType::Text;
    if (mNode.isDocument())
        return XmlNodeType::Document;
    return XmlNodeType::Other;
}

QString XmlNode::name() const {
    requireNode();
    return mNode.nodeName();
}

QString XmlNode::value() const {
    requireNode();
    return mNode.nodeValue();
}

// A leaf node gives its own value. An element or document gives the text of its whole subtree, so
// <a>x<b>y</b></a> gives "xy".
QString XmlNode::textContent() const {
    requireNode();
    if (!mNode.isElement() && !mNode.isDocument())
        return mNode.nodeValue();
    QString text;
    collectText(mNode, text);
    return text;
}

// The new handle reuses mDocument through the protected constructor, so navigation never walks up
// the ancestors to find the document.
XmlNode XmlNode::firstChild() const {
    requireNode();
    return XmlNode(mNode.firstChild(), mDocument);
}

XmlNode XmlNode::lastChild() const {
    requireNode();
    return XmlNode(mNode.lastChild(), mDocument);
}

// Counting is linear in the number of children, so calling child(i) for each i makes a full pass
// quadratic.
int XmlNode::childCount() const {
    requireNode();
    int count = 0;
    for (QDomNode child = mNode.firstChild(); !child.isNull(); child = child.nextSibling())
        ++count;
    return count;
}

// A negative index gives a null handle at once. The walk stops at a null child, so an index of 5
// on three children ends null.
XmlNode XmlNode::child(int index) const {
    requireNode();
    if (index < 0)
        return XmlNode();
    QDomNode child = mNode.firstChild();
    for (; index > 0 && !child.isNull(); --index)
        child = child.nextSibling();
    return XmlNode(child, mDocument);
}

XmlNode XmlNode::nextSibling() const {
    requireNode();
    return XmlNode(mNode.nextSibling(), mDocument);
}

XmlNode XmlNode::parent() const {
    requireNode();
    return XmlNode(mNode.parentNode(), mDocument);
}

XmlDocument XmlNode::ownerDocument() const {
    requireNode();
    return XmlDocument(mDocument);
}

XmlNode XmlNode::appendChild(const XmlNode& child) {
    requireNode();
    if (child.isNull())
        throw XmlDomException(XmlDomException::HierarchyRequest,
                              QStringLiteral("There is no node to append"));
    if (!mNode.isElement() && !mNode.isDocument())
        throw XmlDomException(
            XmlDomException::HierarchyRequest,
            QStringLiteral("A node of type “%1” cannot hold child nodes").arg(mNode.nodeName()));
    if (child.mNode.isDocument())
        throw XmlDomException(XmlDomException::HierarchyRequest,
                              QStringLiteral("A document cannot be appended to a node"));
    // Nodes made by a different document are refused before QDom is asked to append them.
    if (child.mDocument != mDocument)
        throw XmlDomException(XmlDomException::WrongDocument,
                              QStringLiteral("The node belongs to another document"));
    // Walks from this node up to the root. If child is among these nodes, appending it would make
    // a cycle, for example a parent appended into its own grandchild.
    for (QDomNode ancestor = mNode; !ancestor.isNull(); ancestor = ancestor.parentNode()) {
        if (ancestor == child.mNode)
            throw XmlDomException(
                XmlDomException::HierarchyRequest,
                QStringLiteral("A node cannot be appended to itself or to one of its descendants"));
    }
    // A document takes comments, processing instructions and one element. Appending the existing
    // root again is allowed, so it moves to the end.
    if (mNode.isDocument()) {
        if (child.mNode.isText())
            throw XmlDomException(XmlDomException::HierarchyRequest,
                                  QStringLiteral("A document cannot hold text"));
        const QDomElement root = mNode.toDocument().documentElement();
        if (child.mNode.isElement() && !root.isNull() && root != child.mNode)
            throw XmlDomException(XmlDomException::HierarchyRequest,
                                  QStringLiteral("A document holds only one element"));
    }
    // QDom signals a refused append with a null node, and that is turned into an exception as
    // well.
    if (mNode.appendChild(child.mNode).isNull())
        throw XmlDomException(XmlDomException::HierarchyRequest,
                              QStringLiteral("The node cannot be appended here"));
    return child;
}

// createElement checks the name first, so an invalid name raises before anything is appended.
XmlNode XmlNode::appendElement(const QString& name) {
    requireNode();
    return appendChild(ownerDocument().createElement(name));
}

XmlNode XmlNode::appendTextElement(const QString& name, const QString& text) {
    requireNode();
    const XmlDocument document = ownerDocument();
    // Both nodes are made before anything is appended, so that a refused name or text leaves no trace.
    XmlNode element = document.createElement(name);
    // The text goes into the still-detached element. Both nodes come from this document, so this
    // inner append passes the document check.
    element.appendChild(document.createTextNode(text));
    return appendChild(element);
}

// For a non-element, toElement gives a null element whose lookup returns an empty string, so text
// nodes answer empty instead of raising.
QString XmlNode::attribute(const QString& name) const {
    requireNode();
    return mNode.toElement().attribute(name);
}

bool XmlNode::hasAttribute(const QString& name) const {
    requireNode();
    return mNode.toElement().hasAttribute(name);
}

// Checks the node kind, then the name, then the value. Nothing is set unless all three pass, so a
// value holding U+0001 raises InvalidCharacter and leaves the element unchanged.
void XmlNode::setAttribute(const QString& name, const QString& value) {
    requireNode();
    if (!mNode.isElement())
        throw XmlDomException(XmlDomException::NotSupported,
                              QStringLiteral("A node of type “%1” has no attributes").arg(mNode.nodeName()));
    requireName(name);
    requireText(value);
    mNode.toElement().setAttribute(name, value);
}
