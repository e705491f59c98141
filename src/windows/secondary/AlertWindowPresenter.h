#pragma once

#include "timers/ActionAlertPresenter.h"

// Shows the alert of an action in a new AlertWindow, without blocking.
class AlertWindowPresenter final : public ActionAlertPresenter {
public:
    void showAlert(const QString& message) override;
};

// Makes AlertWindow the alert of every action run from now on; the application calls it at start-up.
void installAlertWindowPresenter();
