/*
 * Keys the cache by the floored whole second; each field group and text is computed on its first
 * request for that second and reused until another second is selected.
 */
#include "timers/LocalTimeCache.h"

#include "platform/Date.h"
#include "platform/NumberRange.h"

#include <cmath>

void LocalTimeCache::select(double moment) {
    // Moments 12.2 and 12.7 both give second 12, so the second call reuses everything already
    // worked out.
    const auto whole = NumberRange::toInt64OrZero(std::floor(NumberRange::dateSecondsOrZero(moment)));
    if (whole == mSecond)
        return;
    mSecond = whole;
    mHasFields = false;
    mHasLongTime = false;
    mHasLongDate = false;
}

void LocalTimeCache::needFields() {
    if (mHasFields)
        return;
    // Hour, minute and second come from one Date conversion, so asking for all three costs a
    // single time-zone lookup.
    const Date date(static_cast<double>(mSecond));
    mHour = date.hour();
    mMinute = date.minute();
    mSecondOfMinute = date.second();
    mHasFields = true;
}

int LocalTimeCache::hour(double moment) {
    select(moment);
    needFields();
    return mHour;
}

int LocalTimeCache::minute(double moment) {
    select(moment);
    needFields();
    return mMinute;
}

int LocalTimeCache::second(double moment) {
    select(moment);
    needFields();
    return mSecondOfMinute;
}

const QString& LocalTimeCache::longTime(double moment) {
    select(moment);
    if (!mHasLongTime) {
        mLongTime = Date(static_cast<double>(mSecond)).longTime();
        mHasLongTime = true;
    }
    return mLongTime;
}

const QString& LocalTimeCache::longDate(double moment) {
    select(moment);
    if (!mHasLongDate) {
        mLongDate = Date(static_cast<double>(mSecond)).longDate();
        mHasLongDate = true;
    }
    return mLongDate;
}
