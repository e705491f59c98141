/*
 * Accepts any item whose name holds ".scpt" anywhere, ignoring case.
 */
#include "actions/ActionExecScript.h"

bool ActionExecScript::OpenDialogIsSelectionRight(const FolderItemPtr& item) {
    return item && item->name().contains(QStringLiteral(".scpt"), Qt::CaseInsensitive);
}
