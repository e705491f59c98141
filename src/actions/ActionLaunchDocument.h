#pragma once

#include "actions/ActionLaunch.h"

// Opens a document ("URL") with the application the desktop assigns to it (xdg-open semantics);
// "FORE" as for ActionLaunch. The document is never run as a program, whatever its mode.
class ActionLaunchDocument : public ActionLaunch {
public:
    ActionLaunchDocument() = default;

    using ActionLaunch::Constructor;

    void ActionDialog_SelectTarget() override;

protected:
    QString actionName() const override { return QStringLiteral("ActionLaunchDocument"); }
    // Refused when the item is an application file (ApplicationFiles::isApplication).
    bool OpenDialogIsSelectionRight(const FolderItemPtr& item) override;
    bool launchTarget(const FolderItem& target) override;
};
