#pragma once

#include "gui/ContainerControl.h"

#include <memory>

class CheckBox;
class AppPreferences;

namespace Ui {
class PrefProtection;
}

// The Protection pane: the options that need the administrator (password at start-up, quitting only
// while no timer runs, dismissing the blank screen, logging failed attempts) behind a lock. Locking
// and unlocking both ask for the administrator authentication; while locked the options show their
// values but cannot be changed. The lock state is the preference "adminMode" and governs this pane
// only. The protection is a deterrent kept in the user's own preference file, not a security
// boundary.
class PrefProtection : public ContainerControl {
    Q_OBJECT
public:
    explicit PrefProtection(QWidget* parent = nullptr);
    ~PrefProtection() override;

private:
    void BtnLock_Open();
    void BtnLock_Action();
    void StaticText1_Open();
    void StaticText2_Open();

    // Pictures, status text and enabled options from "adminMode".
    void HandleLockStatus();
    // Enables or disables every option control: all but the lock, the heading and the status text.
    void SubEnabler(bool enable);

    // Binds a check box to its preference: caption and value at open, the value written at each change.
    void bindOption(CheckBox* box, const char* key, bool (AppPreferences::*read)() const,
                    void (AppPreferences::*write)(bool));

    std::unique_ptr<Ui::PrefProtection> ui;
};
