/*
 * Quits other applications by name. The open dialog fills "URL", then ActionDialog_SelectTarget
 * derives "SIGN" and "APPL" from the chosen item, and Execute asks each process that
 * ProcessService matches to "APPL" to terminate. "SIGN" only feeds IsValid, so Execute still acts
 * on a stored name whose application file is gone.
 */
#include "actions/ActionQuitApp.h"

#include "actions/ApplicationFiles.h"
#include "macsys/ProcessService.h"
#include "macsys/cf/ZRKCFBundle.h"
#include "platform/RuntimeException.h"
#include "platform/TextFunctions.h"

#include <exception>

namespace {
const QString kQuitURL = QStringLiteral("URL");
const QString kApplicationName = QStringLiteral("APPL");
const QString kSignature = QStringLiteral("SIGN");
} // namespace

void ActionQuitApp::Constructor() {
    FileTargetAction::Constructor();
    Parameter(kApplicationName, QString());
    Parameter(kSignature, QString());
}

void ActionQuitApp::Execute() {
    try {
        // The name is not checked for emptiness here; which processes it matches rests with
        // ProcessService.
        const QString name = Parameter(kApplicationName).toString();
        ProcessService& processes = ProcessService::current();
        // As with any quit request, an application that does not answer it is not followed up.
        for (const qint64 pid : processes.processesWithCreator(name))
            processes.terminate(pid);
    } catch (const RuntimeException&) {
        reportInvalidParameters();
    }
}

QString ActionQuitApp::ActionDescription() {
    const QString name = Parameter(kApplicationName).toString();
    if (name.isEmpty())
        return localizedString(QStringLiteral("Quit the selected application"));
    return Replace(localizedString(actionName()), QStringLiteral("^0"), name);
}

bool ActionQuitApp::IsValid() {
    return !Parameter(kSignature).toString().isEmpty();
}

bool ActionQuitApp::OpenDialogIsSelectionRight(const FolderItemPtr& item) {
    return item && ApplicationFiles::isApplication(*item);
}

void ActionQuitApp::ActionDialog_SelectTarget() {
    OpenDialogRun(localizedString(QStringLiteral("Please locate the application to quit")),
                  ApplicationFiles::applicationsFolder(), ApplicationFiles::chooserFilter());
    // Whatever the dialog did, "APPL" and "SIGN" follow the application that "URL" names now.
    if (Parameter(kQuitURL).toString().isEmpty())
        return;
    try {
        const FolderItemPtr target = ActionTarget();
        // The throw lands in the catch below, which empties "URL" and keeps the previous "APPL"
        // and "SIGN".
        if (!target)
            throw NilObjectException(QStringLiteral("The chosen application no longer exists"));
        if (target->isDirectory()) {
            // A chosen directory is read as an application bundle, and its creator code becomes
            // "SIGN".
            const auto bundle = NewObject<ZRKCFBundle>(target);
            // A folder that holds no bundle leaves the creator as it was.
            if (bundle->isValid())
                Parameter(kSignature, bundle->bundleCreator());
        } else {
            Parameter(kSignature, ApplicationFiles::creator(*target));
        }
        // Set last, so a failure while reading the creator leaves the old name in place.
        Parameter(kApplicationName, ApplicationFiles::displayName(*target));
    } catch (const std::exception&) {
        // Any exception on the way ends here, not only a missing target.
        Parameter(kQuitURL, QString());
    }
}
