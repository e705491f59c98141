#pragma once

#include "windows/action_setup/ActionSetupPage.h"

// The music-player pages: play (9), stop (10) and volume (13); the other music-player kinds have none.
class MusicPlayerPage : public ActionSetupPage {
    Q_OBJECT
public:
    explicit MusicPlayerPage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;
};
