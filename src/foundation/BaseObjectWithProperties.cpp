/*
 * Keeps a model object's state in one Dictionary made by Constructor, with keyed reading and
 * writing and an export of every entry as child elements of an XML node.
 */
#include "foundation/BaseObjectWithProperties.h"

#include "platform/XmlDocument.h"
#include "platform/XmlException.h"

void BaseObjectWithProperties::Constructor() {
    objectProperties = std::make_shared<Dictionary>();
    if (!objectProperties)
        libraryError = -108;
}

Variant BaseObjectWithProperties::objectProperty(const Variant& key) {
    if (!objectProperties)
        return {};
    // A missing key is told apart from a stored nil only by the -50 error code, which stays until
    // it is cleared.
    if (!objectProperties->hasKey(key)) {
        libraryError = -50;
        return {};
    }
    return objectProperties->value(key);
}

void BaseObjectWithProperties::objectProperty(const Variant& key, const Variant& value) {
    if (objectProperties)
        objectProperties->setValue(key, value);
}

void BaseObjectWithProperties::toStream(XmlNode parent, const QString& elementName) {
    if (!isValid() || parent.isNull() || parent.ownerDocument().isNull())
        return;
    XmlDocument document = parent.ownerDocument();
    XmlNode element;
    try {
        // An empty elementName falls back to name(), which BaseObject answers as empty unless a
        // subclass overrides it.
        element = document.createElement(elementName.isEmpty() ? name() : elementName);
    } catch (const XmlDomException&) {
        return; // a name XML can't carry: nothing is appended
    }
    parent.appendChild(element);
    // The isValid check above ensures the bag exists here; values are written as their text.
    for (const Variant& key : objectProperties->keys()) {
        // An entry whose key or text XML can't carry is left out; the others are written.
        try {
            XmlNode keyElement = document.createElement(key.toString());
            keyElement.appendChild(document.createTextNode(objectProperties->value(key).toString()));
            element.appendChild(keyElement);
        } catch (const XmlDomException&) {
        }
    }
}
