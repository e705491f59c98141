/*
 * Keeps the alert presenter in a process-wide InstalledService slot, whose fallback type is
 * SilentAlertPresenter, a presenter that ignores every message.
 */
#include "timers/ActionAlertPresenter.h"

#include "platform/InstalledService.h"

namespace {
// Until the secondary windows install theirs, an alert shows nothing.
class SilentAlertPresenter final : public ActionAlertPresenter {
public:
    void showAlert(const QString&) override {}
};

} // namespace

ActionAlertPresenter& ActionAlertPresenter::current() {
    return InstalledService<ActionAlertPresenter, SilentAlertPresenter>::get();
}

void ActionAlertPresenter::setCurrent(std::shared_ptr<ActionAlertPresenter> presenter) {
    // The same InstalledService instantiation as in current(), so both functions reach one slot.
    InstalledService<ActionAlertPresenter, SilentAlertPresenter>::set(std::move(presenter));
}
