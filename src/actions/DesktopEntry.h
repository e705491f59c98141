#pragma once

#include "actions/CommandRunner.h"
#include "platform/FolderItem.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The "[Desktop Entry]" group of a desktop file, read to launch the application it describes
// without a shell: Exec is split into a program and its arguments by the desktop-entry quoting
// rules and its field codes are expanded or dropped.
class DesktopEntry {
public:
    // The entry of the file; nullopt when the file cannot be read or has no "[Desktop Entry]" group.
    static std::optional<DesktopEntry> read(const FolderItem& file);
    // The entry of the text of a desktop file; file names the file for the %k field code.
    static std::optional<DesktopEntry> parse(const QString& text, const QString& file = {});

    // The unlocalised value of a key with the escapes \s \n \t \r \\ resolved; "" when absent.
    QString value(const QString& key) const;

    // The command that launches the application: Exec's first word is the program, the rest its
    // arguments; %f %F %u %U (no files are passed) and the deprecated codes are dropped, %i becomes
    // "--icon" and Icon, %c the Name, %k the file, %% a "%". A Terminal=true entry runs in
    // x-terminal-emulator when terminalProgram is given. Path is the working folder. nullopt when
    // Exec is missing, empty or badly quoted, or Type is not "Application".
    std::optional<ProgramCommand> launchCommand(const QString& terminalProgram = {}) const;

    // Splits an Exec value into words: blanks separate words outside double quotes; inside them a
    // backslash keeps the next character when it is one of " ` $ \. nullopt for an unclosed quote.
    static std::optional<QStringList> splitExec(const QString& exec);

private:
    QHash<QString, QString> mValues;
    QString mFile;
};
