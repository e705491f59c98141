/*
 * Converts between the stored seconds and local calendar fields and texts through QDateTime in
 * Qt::LocalTime. Readers go through toLocal, which floors the seconds to whole ones, so getters
 * and texts drop any fraction. Writers go through fromLocalFields, which rolls out-of-range fields
 * over and adds a fraction back. Each getter converts the whole moment again, and each setter
 * reads all fields, changes one and converts back.
 */
#include "platform/Date.h"

#include "platform/Clock.h"
#include "platform/NumberRange.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <cmath>

namespace {
QDateTime toLocal(double seconds) {
    // Seconds from a file can be anything; a moment outside the calendar's years is the epoch.
    const auto whole = NumberRange::toInt64OrZero(std::floor(NumberRange::dateSecondsOrZero(seconds)));
    return QDateTime::fromSecsSinceEpoch(whole, Qt::LocalTime);
}

// Local wall time to seconds, with fields rolled over the way a calendar does.
double fromLocalFields(int year, int month, int day, int hour, int minute, int second, double fraction) {
    // Months roll into years.
    int monthIndex = month - 1;
    // Floor division, so months below 1 roll back: month 13 gives index 12, year + 1 and January;
    // month 0 gives index -1, -((11 + 1) / 12) = -1 year and index 11, December.
    year += monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
    monthIndex = ((monthIndex % 12) + 12) % 12;
    // Seconds, minutes and hours roll into days.
    long long secondsOfDay =
        static_cast<long long>(hour) * 3600 + static_cast<long long>(minute) * 60 + second;
    // The same floor division for the time of day: hour 24 is 86400 s, one extra day and 00:00:00;
    // hour -1 is -3600 s, -1 day and 82800 s left, 23:00 of the day before.
    long long extraDays = secondsOfDay >= 0 ? secondsOfDay / 86400 : -((86399 - secondsOfDay) / 86400);
    secondsOfDay -= extraDays * 86400;
    // Days are added to the first of the month, so day 0 lands on the last day of the previous
    // month and day 32 of January on 1 February.
    const QDate date = QDate(year, monthIndex + 1, 1).addDays(static_cast<qint64>(day) - 1 + extraDays);
    const QTime time(static_cast<int>(secondsOfDay / 3600), static_cast<int>(secondsOfDay / 60 % 60),
                     static_cast<int>(secondsOfDay % 60));
    const QDateTime local(date, time, Qt::LocalTime);
    // The fraction is added after the whole-second conversion, so a sub-second part survives a
    // field change.
    return static_cast<double>(local.toSecsSinceEpoch()) + fraction;
}

QString longTimeFormat(const QLocale& locale) {
    // The locale's long time form without its time-zone name.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Every 't' in the format goes, and trimming removes spaces left at the ends.
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}
} // namespace

Date::Date() : mSeconds(Clock::current().nowSeconds()) {}

Date::Date(int year, int month, int day, int hour, int minute, int second)
    : mSeconds(fromLocalFields(year, month, day, hour, minute, second, 0.0)) {}

Date::Fields Date::fields() const {
    const QDateTime local = toLocal(mSeconds);
    return {local.date().year(), local.date().month(),  local.date().day(),
            local.time().hour(), local.time().minute(), local.time().second()};
}

void Date::setFields(const Fields& f) {
    // floor keeps the fraction in [0, 1) for negative seconds too: -1.25 gives 0.75.
    const double fraction = mSeconds - std::floor(mSeconds);
    mSeconds = fromLocalFields(f.year, f.month, f.day, f.hour, f.minute, f.second, fraction);
}

int Date::year() const {
    return fields().year;
}
int Date::month() const {
    return fields().month;
}
int Date::day() const {
    return fields().day;
}
int Date::hour() const {
    return fields().hour;
}
int Date::minute() const {
    return fields().minute;
}
int Date::second() const {
    return fields().second;
}

// Shifts Qt's numbering to Sunday first: Sunday gives 7 % 7 + 1 = 1, Monday 2, Saturday 7.
int Date::dayOfWeek() const {
    // Qt counts Monday = 1 ... Sunday = 7.
    return toLocal(mSeconds).date().dayOfWeek() % 7 + 1;
}

void Date::setField(int Fields::*field, int value) {
    Fields f = fields();
    f.*field = value;
    setFields(f);
}

void Date::setYear(int value) {
    setField(&Fields::year, value);
}
void Date::setMonth(int value) {
    setField(&Fields::month, value);
}
void Date::setDay(int value) {
    setField(&Fields::day, value);
}
void Date::setHour(int value) {
    setField(&Fields::hour, value);
}
void Date::setMinute(int value) {
    setField(&Fields::minute, value);
}
void Date::setSecond(int value) {
    setField(&Fields::second, value);
}

QString Date::longDate() const {
    return QLocale().toString(toLocal(mSeconds).date(), QLocale::LongFormat);
}

QString Date::shortDate() const {
    return QLocale().toString(toLocal(mSeconds).date(), QLocale::ShortFormat);
}

QString Date::longTime() const {
    const QLocale locale;
    return locale.toString(toLocal(mSeconds).time(), longTimeFormat(locale));
}

QString Date::shortTime() const {
    return QLocale().toString(toLocal(mSeconds).time(), QLocale::ShortFormat);
}

QString Date::sqlDateTime() const {
    return toLocal(mSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Date::sqlDate() const {
    return toLocal(mSeconds).toString(QStringLiteral("yyyy-MM-dd"));
}

// Blank or whitespace-only text is no date. The forms are tried in turn: the SQL form, then ISO
// 8601 with an offset or "Z", then a bare date taken as local midnight.
std::optional<Date> Date::fromText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid())
        parsed = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!parsed.isValid()) {
        const QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            parsed = QDateTime(date, QTime(0, 0), Qt::LocalTime);
    }
    if (!parsed.isValid())
        return std::nullopt;
    // Built from milliseconds, so an ISO time with fractions of a second keeps them.
    return Date(static_cast<double>(parsed.toMSecsSinceEpoch()) / 1000.0);
}
