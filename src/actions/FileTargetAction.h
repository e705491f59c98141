#pragma once

#include "actions/ActionKind.h"

// A kind whose target is a file or folder named by "URL" (its absolute path):
// - ActionTarget: the item at "URL", resolved afresh on every call; nil when "URL" is empty, the
//   item does not exist, or anything fails on the way (a missing "URL" key included);
// - IsValid: ActionTarget is not nil (a target moved or deleted makes the action invalid);
// - ActionDescription: "" without a target; otherwise the localised text of the kind name with its
//   first "^0" replaced by a double quote, targetShownName and a double quote.
// The kinds add their command line, execution, chooser and acceptance test.
class FileTargetAction : public ActionKind {
public:
    using ActionKind::Constructor;

    FolderItemPtr ActionTarget() override;
    bool IsValid() override;
    QString ActionDescription() override;

protected:
    FileTargetAction() = default;

    // The name a description shows: the item's display name (what a file manager shows); kinds
    // that show the plain name override it.
    virtual QString targetShownName(const FolderItem& item) const;
    // The target's shell path (quoted for sh as one word); "" without a target.
    QString targetShellPath();
};
