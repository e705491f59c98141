#pragma once

#include "timers/Action.h"
#include "timers/ActionFailureReceiver.h"

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

// The failures of the actions that a Test button runs. No timer and no event log stand behind a
// test, so the tested actions' failures are routed here while the report lives, and told in one
// message box once the run is over: a test that plays nothing must say why.
class ActionTestReport {
public:
    ActionTestReport();
    // The followed actions' failures go back to where they went before.
    ~ActionTestReport();
    ActionTestReport(const ActionTestReport&) = delete;
    ActionTestReport& operator=(const ActionTestReport&) = delete;

    // Routes the failures of action (and of its steps) to this report until it ends; nil is ignored.
    void follow(const ActionPtr& action);

    const QStringList& failures() const { return mFailures; }

    // One message box over parent (when it still exists) with every distinct failure so far;
    // nothing when the run went well.
    void tell(QWidget* parent) const;

private:
    QStringList mFailures;
    std::shared_ptr<ActionFailureReceiver> mReceiver;
    // Each followed action with the receiver its failures went to before.
    std::vector<std::pair<ActionPtr, std::weak_ptr<ActionFailureReceiver>>> mFollowed;
};
