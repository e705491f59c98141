#pragma once

#include "platform/RuntimeException.h"

// A file whose layout this version cannot read at all (a directory that points outside the file, an
// item of an unknown type). Nothing of such a file is taken.
class UnsupportedFormatException : public RuntimeException {
public:
    explicit UnsupportedFormatException(const QString& message = QStringLiteral("Unsupported file format"))
        : RuntimeException(message) {}
};
