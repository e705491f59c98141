#pragma once

#include "foundation/BaseObject.h"
#include "platform/Dictionary.h"
#include "platform/XmlNode.h"

// A model object whose state is one property bag (a shared Dictionary). Valid exactly while it has
// a bag; propertiesList hands out the bag itself, so a caller's change is the object's change.
class BaseObjectWithProperties : public BaseObject {
public:
    BaseObjectWithProperties() = default;

    bool isValid() const override { return objectProperties != nullptr; }

    virtual DictionaryPtr propertiesList() const { return objectProperties; }
    virtual void propertiesList(DictionaryPtr value) { objectProperties = std::move(value); }
    // Appends the properties as <elementName><key>value</key>...</elementName> to parent.
    virtual void toStream(XmlNode parent, const QString& elementName);

    // Makes the empty property bag; every subclass's construction runs it first.
    void Constructor() override;

protected:
    // The value under key; nil when absent (and libraryError = -50) or when there is no bag.
    virtual Variant objectProperty(const Variant& key);
    // Stores value under key when there is a bag; never sets an error.
    virtual void objectProperty(const Variant& key, const Variant& value);

    DictionaryPtr objectProperties;
};
