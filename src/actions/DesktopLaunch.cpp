/*
 * Builds the command that starts an application file and starts it detached. A desktop file's
 * entry supplies the words and the working folder; any other file runs by its absolute path from
 * its own folder. start looks up the terminal program first and passes it to command.
 */
#include "actions/DesktopLaunch.h"

#include "actions/ApplicationFiles.h"
#include "macsys/DesktopEntry.h"

namespace {
const QString kTerminal = QStringLiteral("x-terminal-emulator");
} // namespace

namespace DesktopLaunch {
std::optional<ProgramCommand> command(const FolderItem& application, const QString& terminalProgram) {
    if (!application.exists() || application.isDirectory())
        return std::nullopt;
    ProgramCommand command;
    if (ApplicationFiles::isDesktopFile(application)) {
        const std::optional<DesktopEntry> entry = DesktopEntry::read(application);
        const std::optional<QStringList> words =
            entry ? entry->launchArguments(terminalProgram) : std::nullopt;
        if (!words)
            return std::nullopt;
        command.arguments = *words;
        // The entry's first word becomes the program and the remaining words stay as its
        // arguments.
        command.program = command.arguments.takeFirst();
        command.workingDirectory = entry->workingDirectory();
        return command;
    }
    command.program = application.absolutePath();
    // The parent folder is the working folder; without a parent, the working folder stays empty,
    // so the program starts in ours.
    if (const FolderItemPtr folder = application.parent())
        command.workingDirectory = folder->absolutePath();
    return command;
}

bool start(const FolderItem& application) {
    CommandRunner& runner = CommandRunner::current();
    // If x-terminal-emulator is not in PATH, the lookup gives an empty name, so a terminal entry
    // runs on its own.
    const std::optional<ProgramCommand> run = command(application, runner.findExecutable(kTerminal));
    return run && runner.startDetached(*run);
}
} // namespace DesktopLaunch
