#pragma once

#include <QString>
#include <cstdint>
#include <limits>

// The local-time fields and texts of a moment, worked out at most once per whole second. Timers
// show the same second ten times a second, and every conversion to local time asks the C library
// to look at the time zone again (a file-system call when TZ is not set).
class LocalTimeCache {
public:
    // Hour, minute and second of the moment (Date seconds) in local time.
    int hour(double moment);
    int minute(double moment);
    int second(double moment);
    // Date::longTime and Date::longDate of the moment.
    const QString& longTime(double moment);
    const QString& longDate(double moment);

private:
    // Makes the cache hold the moment's whole second, forgetting what it held for another one.
    void select(double moment);
    void needFields();

    std::int64_t mSecond = std::numeric_limits<std::int64_t>::min();
    bool mHasFields = false;
    bool mHasLongTime = false;
    bool mHasLongDate = false;
    int mHour = 0;
    int mMinute = 0;
    int mSecondOfMinute = 0;
    QString mLongTime;
    QString mLongDate;
};
