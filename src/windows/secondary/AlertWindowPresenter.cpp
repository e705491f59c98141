/*
 * Presents each action alert in a new, non-blocking AlertWindow and installs that presenter as the
 * current one.
 */
#include "windows/secondary/AlertWindowPresenter.h"

#include "windows/secondary/AlertWindow.h"

#include <memory>

void AlertWindowPresenter::showAlert(const QString& message) {
    // The window deletes itself when it closes.
    auto* window = new AlertWindow(message);
    window->Show();
}

void installAlertWindowPresenter() {
    ActionAlertPresenter::setCurrent(std::make_shared<AlertWindowPresenter>());
}
