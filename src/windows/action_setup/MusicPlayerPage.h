#pragma once

#include "windows/action_setup/ActionSetupPage.h"

class BevelButton;
class RadioGroup;

// The music-player pages: play (9), stop (10) and volume (13); the other music-player kinds have
// none. The play page starts the player either on what it has selected or on a file chosen here
// ("FILE"), and a play action without a player of its own takes the one the application located.
class MusicPlayerPage : public ActionSetupPage {
    Q_OBJECT
public:
    // The members of RadioiTunesPlay.
    static constexpr int kPlaySelection = 0;
    static constexpr int kPlayFile = 1;

    explicit MusicPlayerPage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;

private:
    void RadioiTunesPlay_Action(int index);
    void BtnSelectiTunesFile_Action();
    void CheckQuitiTunes_Action();
    void SlideriTunesVolume_ValueChanged();

    void loadPlay(const ActionPtr& action);

    RadioGroup* mPlay;
    BevelButton* mSelectFile;
};
