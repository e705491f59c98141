#pragma once

#include "timers/ActionFailureScope.h"

#include <QStringList>

class QWidget;

// The failures of an action that a Test button runs. No timer and no event log stand behind a
// test, so what fails while the report is open is told in one message box once the run is over:
// a test that plays nothing must say why.
class ActionTestReport {
public:
    ActionTestReport();
    ActionTestReport(const ActionTestReport&) = delete;
    ActionTestReport& operator=(const ActionTestReport&) = delete;

    const QStringList& failures() const { return mFailures; }

    // One message box over parent (when it still exists) with every distinct failure so far;
    // nothing when the run went well.
    void tell(QWidget* parent) const;

private:
    QStringList mFailures;
    // After the list: the scope's receiver fills it.
    ActionFailureScope mScope;
};
