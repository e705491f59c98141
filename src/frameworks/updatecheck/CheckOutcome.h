#pragma once

#include <QString>
#include <QUrl>

namespace UpdateCheck {

// What one check found: a failure with its reason, or the newest released version with its web
// page and whether it is newer than the running one.
struct CheckOutcome {
    bool succeeded = false;
    QString failure;
    QString newestVersion;
    QUrl webPage;
    bool newer = false;
};

} // namespace UpdateCheck
