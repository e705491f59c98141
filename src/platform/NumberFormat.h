#pragma once

#include <QString>

// The framework's number formatting with a pattern, whatever the user's locale:
//   0  a digit that always shows (leading zeros pad the whole part to the count of 0s),
//   #  a digit that shows only when needed (0 with "#" alone shows nothing),
//   .  the decimal point ("."); the 0s and #s after it give the fraction digits, rounded,
//   ,  anywhere in the whole part: groups of three digits separated by ",",
//   \  shows the next character as it is.
// The first run of these characters is the number; every other character is shown as it is, so
// "0 min" gives "5 min" and "00" gives "05". A negative value gets a leading "-".
QString Format(double value, const QString& pattern);
