#pragma once

#include "gui/ContainerControl.h"

#include <memory>

namespace Ui {
class PrefUpdates;
}

// The Updates pane: switches the automatic update checks on and off (the preference and, at once,
// the update checker's interval), checks on demand with "Check Version" when the computer is
// connected, and shows when the last on-demand check ran. Automatic checks do not count there.
class PrefUpdates : public ContainerControl {
    Q_OBJECT
public:
    explicit PrefUpdates(QWidget* parent = nullptr);
    ~PrefUpdates() override;

    // The automatic checks' interval while they are on: one day.
    static constexpr double kCheckInterval = 86400.0;

private:
    void CheckAllowCheckVersion_Open();
    void CheckAllowCheckVersion_Action();
    void BtnCheckVers_Open();
    void BtnCheckVers_Action();
    void StaticText2_Open();
    void StaticText1_Open();

    // The status line from the moment of the last on-demand check.
    void updateLastVersionCheck();

    std::unique_ptr<Ui::PrefUpdates> ui;
};
