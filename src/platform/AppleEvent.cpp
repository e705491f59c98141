/*
 * Reads an event's typed parameters and records its reply error.
 */
#include "platform/AppleEvent.h"

std::int32_t AppleEvent::IntegerParam(const QString& keyword) const {
    const QVariant value = mParameters.value(keyword);
    // Only a value stored as an int counts: a stored string "5" or a 64-bit integer gives 0.
    return value.typeId() == QMetaType::Int ? value.toInt() : 0;
}

bool AppleEvent::BooleanParam(const QString& keyword) const {
    const QVariant value = mParameters.value(keyword);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

void AppleEvent::ReplyError(std::int32_t number, const QString& message) {
    // A number of 0 leaves hasReplyError() false, even when a message is given.
    mErrorNumber = number;
    mErrorMessage = message;
}
