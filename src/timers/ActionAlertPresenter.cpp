#include "timers/ActionAlertPresenter.h"

#include "platform/InstalledService.h"

namespace {
// Until the secondary windows install theirs, an alert shows nothing.
class SilentAlertPresenter final : public ActionAlertPresenter {
public:
    void showAlert(const QString&) override {}
};

using Installed = InstalledService<ActionAlertPresenter, SilentAlertPresenter>;
} // namespace

ActionAlertPresenter& ActionAlertPresenter::current() {
    return Installed::get();
}

void ActionAlertPresenter::setCurrent(std::shared_ptr<ActionAlertPresenter> presenter) {
    Installed::set(std::move(presenter));
}
