#pragma once

#include <QString>

// Double-quoted sh words for the command texts that show a value between double quotes (a subject,
// an address, a log path). Inside double quotes sh still expands $, ` and \, so those and the
// double quote itself are escaped with a backslash; everything else stays as it is.
namespace ShellDoubleQuote {
// The text between double quotes, read back by sh as exactly that text ("" for the empty text).
QString word(const QString& text);
} // namespace ShellDoubleQuote
