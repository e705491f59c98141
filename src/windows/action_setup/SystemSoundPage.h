#pragma once

#include "platform/FolderItem.h"
#include "windows/action_setup/ActionSetupPage.h"

class ListBoxiTunesLike;
class PopupMenu;

// The system-sound page (7): one of the desktop's alert sounds and how many times it rings.
// Choosing a sound writes it into "URL" and plays it once, after the list is repainted; the
// selection that the loading makes plays nothing. An action without a sound yet stores the sound
// the page shows first, so that the page never shows one sound while the action holds none. The
// option pane offers no alert beep here.
class SystemSoundPage : public ActionSetupPage {
    Q_OBJECT
public:
    explicit SystemSoundPage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;

private:
    void ListSystemSounds_Change();
    void PopupRingsNum_Open();
    void PopupRingsNum_Change();

    // Moves the pane's alert box and text up into the place of the hidden beep check box.
    void rearrangeOptionsPane();
    // Lists the alert sounds with target's row selected (else the first), then the ring count.
    void SoundsSystemCreateList(const FolderItemPtr& target);
    // Makes file the action's sound and plays it once as a preview, once the list shows it selected;
    // nothing for a missing file.
    void PlaySystemSound(const FolderItemPtr& file);

    ListBoxiTunesLike* mList;
    PopupMenu* mRings;
};
