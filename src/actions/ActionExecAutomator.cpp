/*
 * Accepts a chooser item only when it is a folder whose name contains ".workflow" and that has an
 * existing "Contents" child.
 */
#include "actions/ActionExecAutomator.h"

bool ActionExecAutomator::OpenDialogIsSelectionRight(const FolderItemPtr& item) {
    if (!item || !item->name().contains(QStringLiteral(".workflow"), Qt::CaseInsensitive) ||
        !item->isDirectory())
        return false;
    const FolderItemPtr contents = item->child(QStringLiteral("Contents"));
    return contents && contents->exists();
}
