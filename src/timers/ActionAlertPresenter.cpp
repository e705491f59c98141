#include "timers/ActionAlertPresenter.h"

namespace {
// Until the secondary windows install theirs, an alert shows nothing.
class SilentAlertPresenter final : public ActionAlertPresenter {
public:
    void showAlert(const QString&) override {}
};

std::shared_ptr<ActionAlertPresenter>& installedPresenter() {
    static std::shared_ptr<ActionAlertPresenter> presenter = std::make_shared<SilentAlertPresenter>();
    return presenter;
}
} // namespace

ActionAlertPresenter& ActionAlertPresenter::current() {
    return *installedPresenter();
}

void ActionAlertPresenter::setCurrent(std::shared_ptr<ActionAlertPresenter> presenter) {
    installedPresenter() = presenter ? std::move(presenter) : std::make_shared<SilentAlertPresenter>();
}
