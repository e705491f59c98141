#include "platform/AppleEvent.h"

#include <limits>

std::int32_t AppleEvent::IntegerParam(const QString& keyword) const {
    const QVariant value = mParameters.value(keyword);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return static_cast<std::int32_t>(value.toInt());
    case QMetaType::LongLong: {
        const qlonglong number = value.toLongLong();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max())
            return 0;
        return static_cast<std::int32_t>(number);
    }
    default:
        return 0;
    }
}

bool AppleEvent::BooleanParam(const QString& keyword) const {
    const QVariant value = mParameters.value(keyword);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

void AppleEvent::ReplyError(std::int32_t number, const QString& message) {
    mErrorNumber = number;
    mErrorMessage = message;
}
