#pragma once

#include "windows/action_setup/ActionSetupPage.h"

// The sound-file page (0): a sound of the application's own library or of the music library.
class SoundFilePage : public ActionSetupPage {
    Q_OBJECT
public:
    explicit SoundFilePage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;
};
