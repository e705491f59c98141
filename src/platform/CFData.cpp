/*
 * Creates registered data objects and gives them byte-wise equality with a qHash of the bytes, so
 * equal blocks hash alike.
 */
#include "platform/CFData.h"

#include "platform/CFRegistry.h"

#include <QHash>
#include <memory>

CFTypeRef CFData::create(const QByteArray& bytes) {
    return CFRegistry::add(std::make_shared<CFData>(bytes));
}

bool CFData::equals(const CFObject& other) const {
    return mBytes == static_cast<const CFData&>(other).mBytes;
}

CFHashCode CFData::hash() const {
    return qHash(mBytes);
}
