/*
 * Creates registered strings and gives them value equality and a text hash, so equal texts hash
 * alike.
 */
#include "platform/CFString.h"

#include "platform/CFRegistry.h"

#include <QHash>
#include <memory>

CFTypeRef CFString::create(const QString& text) {
    return CFRegistry::add(std::make_shared<CFString>(text));
}

bool CFString::equals(const CFObject& other) const {
    return mText == static_cast<const CFString&>(other).mText;
}

CFHashCode CFString::hash() const {
    return qHash(mText);
}
