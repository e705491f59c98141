/*
 * Quits this very application. The constructor fills "URL", "APPL" and "SIGN", so the inherited
 * ActionQuitApp validity and description apply, and Execute hands exit code 0 to the application
 * quitter.
 */
#include "actions/ActionQuitTimer.h"

#include "actions/ApplicationFiles.h"
#include "platform/Application.h"
#include "platform/ApplicationQuitter.h"

#include <QCoreApplication>

namespace {
// Falls back to Qt's path of the running executable when no Application object exists; nil before
// any QCoreApplication.
FolderItemPtr executableFile() {
    if (const Application* application = Application::current())
        return application->executableFile();
    if (!QCoreApplication::instance())
        return nullptr;
    return FolderItem::fromPath(QCoreApplication::applicationFilePath());
}
} // namespace

void ActionQuitTimer::Constructor() {
    ActionQuitApp::Constructor();
    const FolderItemPtr executable = executableFile();
    const FolderItemPtr folder = executable ? executable->parent() : nullptr;
    Parameter(QStringLiteral("URL"), folder ? folder->absolutePath() : QString());
    Parameter(QStringLiteral("APPL"), QStringLiteral("Tarvex Timer"));
    Parameter(QStringLiteral("SIGN"), executable ? ApplicationFiles::fileType(*executable) : QString());
}

void ActionQuitTimer::Execute() {
    ApplicationQuitter::current().quit(0);
}
