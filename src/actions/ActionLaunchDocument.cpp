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
    if (!item || item->name().contains(QStringLiteral(".app"), Qt::CaseInsensitive))
        return false;
    return ApplicationFiles::fileType(*item).compare(QStringLiteral("APPL"), Qt::CaseInsensitive) != 0;
}

bool ActionLaunchDocument::launchTarget(const FolderItem& target) {
    return UrlOpener::current().openUrl(QUrl::fromLocalFile(target.absolutePath()));
}
