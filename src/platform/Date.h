#pragma once

#include <QString>
#include <optional>

// A moment, kept as seconds since 1970-01-01 00:00:00 UTC (a Double, as stored in files).
// Its calendar fields and texts are in local time. A new Date() is "now" on the current Clock.
class Date {
public:
    Date();
    explicit Date(double totalSeconds) : mSeconds(totalSeconds) {}
    // Local date and time; out-of-range fields roll over (month 13 is January of the next year,
    // day 0 the last day of the previous month, hour 24 the next day).
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    double totalSeconds() const { return mSeconds; }
    void setTotalSeconds(double seconds) { mSeconds = seconds; }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int dayOfWeek() const; // 1 = Sunday ... 7 = Saturday

    void setYear(int value);
    void setMonth(int value);
    void setDay(int value);
    void setHour(int value);
    void setMinute(int value);
    void setSecond(int value);

    // Texts in local time in the user's locale.
    QString longDate() const;
    QString shortDate() const;
    QString longTime() const;
    QString shortTime() const;
    // "YYYY-MM-DD HH:MM:SS" and "YYYY-MM-DD", local time, whatever the locale.
    QString sqlDateTime() const;
    QString sqlDate() const;

    // Reads "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD" (local time) and ISO 8601 with an offset or "Z".
    static std::optional<Date> fromText(const QString& text);

    friend bool operator==(const Date& a, const Date& b) { return a.mSeconds == b.mSeconds; }

private:
    struct Fields {
        int year, month, day, hour, minute, second;
    };
    Fields fields() const;
    void setFields(const Fields& f);
    void setField(int Fields::*field, int value);

    double mSeconds;
};
