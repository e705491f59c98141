#include "actions/ActionLaunch.h"

#include "actions/ApplicationFiles.h"
#include "actions/DesktopLaunch.h"
#include "actions/OwnApplication.h"
#include "platform/UrlOpener.h"

#include <QUrl>

namespace {
const QString kFront = QStringLiteral("FORE");
} // namespace

void ActionLaunch::Constructor() {
    FileTargetAction::Constructor();
    pActionParams->setValue(kFront, true);
}

QString ActionLaunch::ShellEquivalent() {
    const FolderItemPtr target = ActionTarget();
    if (!target)
        return {};
    return QStringLiteral("open ") + target->shellPath();
}

void ActionLaunch::Execute() {
    const FolderItemPtr target = ActionTarget();
    if (!target) {
        reportInvalidParameters();
        return;
    }
    if (!launchTarget(*target)) {
        reportInvalidParameters();
        return;
    }
    BringToFront();
}

bool ActionLaunch::launchTarget(const FolderItem& target) {
    if (ApplicationFiles::isApplication(target))
        return DesktopLaunch::start(target);
    // A target that is no application (the chooser refuses one, but a document may name one) opens
    // as the desktop opens it.
    return UrlOpener::current().openUrl(QUrl::fromLocalFile(target.absolutePath()));
}

void ActionLaunch::BringToFront() {
    if (Parameter(kFront).toBool())
        return;
    // The launched application has its moment in front; the windows and timers run on meanwhile.
    OwnApplication::bringToFrontAfter(static_cast<int>(kFrontDelayTicks * 1000 / 60));
}

void ActionLaunch::ActionDialog_SelectTarget() {
    OpenDialogRun(localizedString(QStringLiteral("Please locate the application to launch")),
                  ApplicationFiles::applicationsFolder(), ApplicationFiles::chooserFilter());
}

bool ActionLaunch::OpenDialogIsSelectionRight(const FolderItemPtr& item) {
    return item && ApplicationFiles::isApplication(*item);
}
