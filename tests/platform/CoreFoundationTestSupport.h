#pragma once

#include "platform/CoreFoundation.h"

#include <QString>

// A new string object the caller releases.
inline CFTypeRef makeString(const QString& text) {
    return CFStringCreateWithQString(text);
}

inline QString urlText(CFTypeRef url) {
    return CFStringGetQString(CFURLGetString(url));
}
