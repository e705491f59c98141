#include "platform/XmlDocument.h"

#include "platform/FolderItem.h"
#include "platform/NestingLimit.h"

#include <QDomElement>
#include <QList>
#include <QXmlStreamReader>
#include <vector>

namespace {
bool isWhitespaceOnly(const QString& text) {
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

// In an element with child elements, whitespace-only text is the layout of the file, not content.
void dropLayoutWhitespace(QDomElement& element) {
    if (element.firstChildElement().isNull())
        return;
    QDomNode child = element.firstChild();
    while (!child.isNull()) {
        const QDomNode next = child.nextSibling();
        if (child.isText() && !child.isCDATASection() && isWhitespaceOnly(child.nodeValue()))
            element.removeChild(child);
        child = next;
    }
}
} // namespace

XmlDocument::XmlDocument() : XmlNode(QDomDocument(QDomDocumentType())) {
    // Made with a (null) document type so that QDom creates the document now: a QDomDocument() would
    // only come into being at its first use, apart from the copies made before.
}

void XmlDocument::loadXml(const QString& text) {
    QXmlStreamReader reader(text);
    load(reader, QString());
}

void XmlDocument::loadBytes(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    load(reader, QString());
}

void XmlDocument::loadFile(const FolderItem& file, qint64 sizeLimit) {
    QByteArray bytes;
    if (!file.readAll(bytes, sizeLimit))
        throw XmlException(XmlException::CannotRead, QStringLiteral("The file “%1” could not be read: %2")
                                                         .arg(file.absolutePath(), file.lastErrorMessage()));
    QXmlStreamReader reader(bytes);
    load(reader, file.absolutePath());
}

void XmlDocument::load(QXmlStreamReader& reader, const QString& source) {
    // Names are taken as written (a prefix is part of the name), as the documents are made here.
    reader.setNamespaceProcessing(false);
    QDomDocument doc = document();
    // The new tree is built beside the current content, which is replaced only when all went well.
    QList<QDomNode> topLevel;
    // The elements not yet closed, outermost first. Each is attached to its parent only when it
    // closes: QDom looks for the document through a node's ancestors whenever the node gains a
    // child, so filling an element that is already deep in the tree would cost its depth for every
    // child. A detached element finds its document at once, and loading stays linear.
    std::vector<QDomElement> open;
    bool rootSeen = false;
    const auto place = [&](const QDomNode& node) {
        if (open.empty())
            topLevel.append(node);
        else
            open.back().appendChild(node);
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() >= static_cast<std::size_t>(kMaximumNestingDepth)) {
                reader.raiseError(QStringLiteral("The elements are nested more than %1 levels deep.")
                                      .arg(kMaximumNestingDepth));
                break;
            }
            QDomElement element = doc.createElement(reader.qualifiedName().toString());
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute& attribute : attributes)
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            open.push_back(element);
            rootSeen = true;
            break;
        }
        case QXmlStreamReader::EndElement: {
            QDomElement element = open.back();
            open.pop_back();
            dropLayoutWhitespace(element);
            place(element);
            break;
        }
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: {
            if (open.empty()) // only whitespace can stand outside the root element
                break;
            const QString text = reader.text().toString();
            if (reader.isCDATA()) {
                open.back().appendChild(doc.createCDATASection(text));
                break;
            }
            // The reader may hand one run of text over in pieces: it stays one text node.
            QDomNode last = open.back().lastChild();
            if (last.isText() && !last.isCDATASection())
                last.toText().appendData(text);
            else if (!text.isEmpty())
                open.back().appendChild(doc.createTextNode(text));
            break;
        }
        case QXmlStreamReader::Comment:
            place(doc.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            place(doc.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                  reader.processingInstructionData().toString()));
            break;
        case QXmlStreamReader::DTD:
            // The reader lets a document type declaration through anywhere; it belongs before the root.
            if (rootSeen)
                reader.raiseError(
                    QStringLiteral("A document type declaration must come before the root element."));
            break;
        default: // the XML declaration is written anew on saving
            break;
        }
    }
    if (reader.hasError()) {
        const QString where = QStringLiteral("line %1, column %2: %3")
                                  .arg(reader.lineNumber())
                                  .arg(reader.columnNumber())
                                  .arg(reader.errorString());
        throw XmlException(
            XmlException::NotWellFormed,
            source.isEmpty()
                ? QStringLiteral("The XML text is not well-formed at %1").arg(where)
                : QStringLiteral("The file “%1” is not well-formed XML at %2").arg(source, where));
    }
    while (!doc.firstChild().isNull())
        doc.removeChild(doc.firstChild());
    for (const QDomNode& node : std::as_const(topLevel))
        doc.appendChild(node);
}

XmlNode XmlDocument::createElement(const QString& name) const {
    requireName(name);
    return XmlNode(document().createElement(name));
}

XmlNode XmlDocument::createTextNode(const QString& text) const {
    requireText(text);
    return XmlNode(document().createTextNode(text));
}

XmlNode XmlDocument::documentElement() const {
    return XmlNode(document().documentElement());
}

QString XmlDocument::toString() const {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + document().toString(2);
}

bool XmlDocument::saveFile(FolderItem& file, bool ownerOnly) const {
    return file.writeAll(toString().toUtf8(), ownerOnly);
}
