#pragma once

#include "windows/action_setup/ActionSetupPage.h"

class EditTimersEvents;
class Slider;
class StaticText;

// The ping page (8): the host exactly as typed ("URL"), the number of packets ("PACK") and the
// seconds between them ("TRNG"), each slider with its value shown beside it.
class PingPage : public ActionSetupPage {
    Q_OBJECT
public:
    explicit PingPage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;

private:
    void EditPingHost_TextChange();
    // Writes the slider's value under key and shows it in label.
    void sliderChanged(const Slider& slider, const char* key, StaticText& label);

    EditTimersEvents* mHost;
    Slider* mPackets;
    Slider* mInterval;
};
