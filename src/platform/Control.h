#pragma once

class QWidget;

// A control opens once, after its window's controls exist: the window opens them all when it has
// been built (OpenControls), and a control that is shown without that opens itself at its first
// show. Opening runs the control's own handling (Event_Open), which raises Open to the holder
// unless the control consumes it.
class Control {
public:
    virtual ~Control() = default;

    // Opens the control: its Event_Open the first time, nothing afterwards.
    void open();
    bool isOpen() const { return mOpened; }

protected:
    virtual void Event_Open() = 0;

private:
    bool mOpened = false;
};

// Opens every control below root that is not open yet, in creation order; a control's own
// children open before it, so a container's Open sees its controls opened.
void OpenControls(QWidget* root);
