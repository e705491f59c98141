#pragma once

#include <QString>

namespace UpdateCheck {

// Versions compared part by part ("1.10" comes after "1.9"): the parts are the texts between dots,
// each worth the number of its leading digits; a missing part counts 0, so "1.2" equals "1.2.0".
class VersionNumber {
public:
    // Negative, 0 or positive as a comes before, equals or comes after b.
    static int compare(const QString& a, const QString& b);
};

} // namespace UpdateCheck
