#pragma once

#include <QString>
#include <memory>

// Shows the alert window of an action before it runs, without blocking. The secondary windows
// install the real one (AlertWindow) at start-up; until then no alert is shown.
class ActionAlertPresenter {
public:
    virtual ~ActionAlertPresenter() = default;

    // Shows a new alert window with message and returns at once; nothing for an empty message.
    virtual void showAlert(const QString& message) = 0;

    // The presenter in use; one that shows nothing unless another was installed.
    static ActionAlertPresenter& current();
    // nullptr goes back to the presenter that shows nothing.
    static void setCurrent(std::shared_ptr<ActionAlertPresenter> presenter);
};
