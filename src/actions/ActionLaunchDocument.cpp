/*
 * Narrows the launch action to documents: the chooser starts in the user's documents with no
 * filter and refuses application files, and launching always goes through the desktop's URL
 * opener.
 */
#include "actions/ActionLaunchDocument.h"

#include "actions/ApplicationFiles.h"
#include "platform/UrlOpener.h"
#include "platform/UserFolder.h"

#include <QUrl>

void ActionLaunchDocument::ActionDialog_SelectTarget() {
    OpenDialogRun(localizedString(QStringLiteral("Please locate the document to launch")),
                  UserFolder::documents(), QString());
}

bool ActionLaunchDocument::OpenDialogIsSelectionRight(const FolderItemPtr& item) {
    return item && !ApplicationFiles::isApplication(*item);
}

bool ActionLaunchDocument::launchTarget(const FolderItem& target) {
    return UrlOpener::current().openUrl(QUrl::fromLocalFile(target.absolutePath()));
}
