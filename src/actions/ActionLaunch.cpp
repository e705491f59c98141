#include "actions/ActionLaunch.h"

#include "actions/ActionWaits.h"
#include "actions/ApplicationFiles.h"
#include "actions/DesktopEntry.h"
#include "actions/OwnApplication.h"
#include "platform/UrlOpener.h"

#include <QUrl>

namespace {
const QString kFront = QStringLiteral("FORE");
const QString kApplicationType = QStringLiteral("APPL");
const QString kTerminal = QStringLiteral("x-terminal-emulator");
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
    if (ApplicationFiles::fileType(target) == kApplicationType) {
        if (target.name().endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive)) {
            const std::optional<DesktopEntry> entry = DesktopEntry::read(target);
            if (!entry)
                return false;
            const std::optional<ProgramCommand> command = entry->launchCommand(findProgram(kTerminal));
            return command && startProgram(*command);
        }
        ProgramCommand command;
        command.program = target.absolutePath();
        const FolderItemPtr folder = target.parent();
        if (folder)
            command.workingDirectory = folder->absolutePath();
        return startProgram(command);
    }
    // Anything else the chooser accepted (a name holding ".app") opens as the desktop opens it.
    return UrlOpener::current().openUrl(QUrl::fromLocalFile(target.absolutePath()));
}

void ActionLaunch::BringToFront() {
    if (Parameter(kFront).toBool())
        return;
    ActionWaits::busyWait(kFrontDelayTicks);
    OwnApplication::bringToFront();
}

void ActionLaunch::ActionDialog_SelectTarget() {
    OpenDialogRun(localizedString(QStringLiteral("Please locate the application to launch")),
                  ApplicationFiles::applicationsFolder(), ApplicationFiles::chooserFilter());
}

bool ActionLaunch::OpenDialogIsSelectionRight(const FolderItemPtr& item) {
    return item && ApplicationFiles::isApplication(*item);
}
