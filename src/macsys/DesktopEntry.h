#pragma once

#include "platform/FolderItem.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The "[Desktop Entry]" group of a desktop file. Every part of the program that reads a desktop file
// (launching it, naming it, finding its processes, drawing its icon) reads it through this class, so
// that one file means the same thing everywhere.
class DesktopEntry {
public:
    // The entry of a regular file of at most kSizeLimit bytes; nullopt when the file cannot be read
    // or has no "[Desktop Entry]" group.
    static std::optional<DesktopEntry> read(const FolderItem& file);
    // The entry of the text of a desktop file; file names the file for the %k field code.
    static std::optional<DesktopEntry> parse(const QString& text, const QString& file = {});

    // The unlocalised value of a key with the escapes \s \n \t \r \\ resolved; "" when absent.
    QString value(const QString& key) const;
    // "Type" is "Application" or not given.
    bool isApplication() const;

    // The words that launch the application: Exec's first word is the program, the rest its
    // arguments; %f %F %u %U (no files are passed) and the deprecated codes are dropped, %i becomes
    // "--icon" and Icon, %c the Name, %k the file, %% a "%". A Terminal=true entry runs in
    // terminalProgram ("-e" and the words) when one is given. nullopt when Exec is missing, empty or
    // badly quoted, or the entry is no application.
    std::optional<QStringList> launchArguments(const QString& terminalProgram = {}) const;
    // The folder the program starts in (Path); "" for ours.
    QString workingDirectory() const { return value(QStringLiteral("Path")); }

    // Splits an Exec value into words: blanks and tabs separate words outside double quotes; inside
    // them a backslash keeps the next character when it is one of " ` $ \. nullopt for an unclosed
    // quote.
    static std::optional<QStringList> splitExec(const QString& exec);

    // Larger files are no desktop files: they are refused before a byte is read.
    static constexpr qint64 kSizeLimit = 1024 * 1024;

private:
    QHash<QString, QString> mValues;
    QString mFile;
};
