/*
 * Resolves the "URL" target afresh on each call, so validity and description follow the file as it
 * is now.
 */
#include "actions/FileTargetAction.h"

FolderItemPtr FileTargetAction::ActionTarget() {
    return fileTargetFromURL();
}

bool FileTargetAction::IsValid() {
    return ActionTarget() != nullptr;
}

QString FileTargetAction::ActionDescription() {
    // The lambda goes through the virtual targetShownName, so a kind's override changes the
    // description.
    return fileTargetDescription([this](const FolderItem& item) { return targetShownName(item); });
}

QString FileTargetAction::targetShownName(const FolderItem& item) const {
    return item.displayName();
}

// A target deleted since the last call yields "" here, not a stale path.
QString FileTargetAction::targetShellPath() {
    const FolderItemPtr target = ActionTarget();
    return target ? target->shellPath() : QString();
}
