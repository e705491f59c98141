#pragma once

#include "actions/FileTargetAction.h"

// Launches an application ("URL"): a desktop file's Exec command (run with an argument list, no
// shell), a program the user may run, or any other item through the desktop's default application.
// "FORE" (Boolean, default true): false brings this application back to the front 240 ticks after
// the launch (a wait that processes no events). A launch that fails is reported through ActionError.
class ActionLaunch : public FileTargetAction {
public:
    ActionLaunch() = default;

    using FileTargetAction::Constructor;
    void Constructor() override;

    void Execute() override;
    // "open " and the target's shell path; "" without a target.
    QString ShellEquivalent() override;
    bool HasGUI() override { return true; }
    void ActionDialog_SelectTarget() override;

    // Ticks between the launch and bringing this application back to the front (4 s).
    static constexpr std::int64_t kFrontDelayTicks = 240;

protected:
    QString actionName() const override { return QStringLiteral("ActionLaunch"); }
    // The item is an application file (ApplicationFiles::isApplication).
    bool OpenDialogIsSelectionRight(const FolderItemPtr& item) override;
    // The descriptions show the item's plain name.
    QString targetShownName(const FolderItem& item) const override { return item.name(); }
    // Starts the target; false when it could not be started.
    virtual bool launchTarget(const FolderItem& target);

private:
    void BringToFront();
};
