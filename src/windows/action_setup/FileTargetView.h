#pragma once

#include "platform/FolderItem.h"
#include "timers/Action.h"

class Canvas;
class StaticText;

// How a page with a file target shows it: the name a user knows the target by in a bold label
// (elided in the middle when it is wider than the label, the whole name then in its tool tip) and
// the target's icon in a small canvas, drawn for the canvas's screen. The pages' Select buttons
// choose through it.
class FileTargetView {
public:
    FileTargetView(StaticText* name, Canvas* icon);

    // Shows target; nil empties the label and the canvas.
    void show(const FolderItemPtr& target);
    // The Select buttons' routine: the action chooses its target with its own chooser, then whatever
    // target it has now is shown. A failure on the way (a target that is gone included) empties the
    // view; what the chooser stored in the action stays.
    void SelectFile(Action& action);
    // A target is shown.
    bool showsTarget() const;

private:
    StaticText* mName;
    Canvas* mIcon;
};
