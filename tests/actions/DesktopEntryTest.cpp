/*
 * Checks that DesktopEntry reads desktop-entry text and turns its Exec value into a program and a
 * list of arguments. Each case wraps its lines in one fixed entry, parses it, then compares
 * launchCommand with the expected split. Field codes are filled from the entry's own Name, Icon
 * and file path. Shell characters stay literal words.
 */
#include "actions/DesktopEntry.h"

#include <gtest/gtest.h>

namespace {

// The lines go inside a main group whose Name is "Editor" and Icon is "editor-icon". A later
// action group with its own Exec follows, so every case also shows that only the main group's Exec
// is used. Name[de] is there to show that %c still takes the plain Name, as in "--name=Editor".
QString entryText(const QString& lines) {
    return "[Desktop Entry]\nType=Application\nName=Editor\nName[de]=Bearbeiter\nIcon=editor-icon\n" + lines +
           "\n[Desktop Action other]\nExec=other-program\n";
}

// The cases cover these rules: %U and %f drop out, %% becomes one %, %i becomes "--icon" plus the
// Icon, and %k becomes the path given to parse. \s turns into a blank before splitting, so
// "two\sblanks" gives two arguments, and runs of blanks collapse. In the quoted case the text is
// app "say \\"hi\\" \\$HOME"; string escapes make it "say \"hi\" \$HOME", and quoting then gives
// say "hi" $HOME.
TEST(DesktopEntryTest, ExecIsSplitAndItsFieldCodesExpandedOrDropped) {
    const struct {
        QString lines;
        QString program;
        QStringList arguments;
    } cases[] = {
        {"Exec=gedit %U", "gedit", {}},
        {"Exec=\"/opt/My App/bin/app\" --flag %f", "/opt/My App/bin/app", {"--flag"}},
        // The string escape \\ comes first, then the quoting rules of Exec.
        {"Exec=app \"say \\\\\"hi\\\\\" \\\\$HOME\"", "app", {"say \"hi\" $HOME"}},
        {"Exec=app 100%% --name=%c", "app", {"100%", "--name=Editor"}},
        {"Exec=app %i %k", "app", {"--icon", "editor-icon", "/apps/editor.desktop"}},
        {"Exec=  app   two\\sblanks  ", "app", {"two", "blanks"}},
        {"Exec=app $(rm -rf x) ;", "app", {"$(rm", "-rf", "x)", ";"}},
        {"Exec=first\nExec=second", "first", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        // The second argument is the file path that %k expands to.
        const auto entry = DesktopEntry::parse(entryText(c.lines), "/apps/editor.desktop");
        ASSERT_TRUE(entry.has_value());
        const auto command = entry->launchCommand();
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->program, c.program);
        EXPECT_EQ(command->arguments, c.arguments);
    }
}

// Each of these entries parses, but yields no command: an unclosed quote, an empty Exec, an Exec
// left with no program once %f is dropped, and no Exec key at all.
TEST(DesktopEntryTest, EntriesThatCannotBeLaunchedGiveNoCommand) {
    const QString cases[] = {
        "Exec=app \"unclosed",
        "Exec=",
        "Exec=%f",
        "NoExec=true",
    };
    for (const QString& lines : cases) {
        SCOPED_TRACE(lines.toStdString());
        const auto entry = DesktopEntry::parse(entryText(lines));
        ASSERT_TRUE(entry.has_value());
        EXPECT_FALSE(entry->launchCommand().has_value());
    }
    // A Link entry gives no command even though it has an Exec line.
    const auto link = DesktopEntry::parse("[Desktop Entry]\nType=Link\nURL=https://example.org\nExec=app\n");
    ASSERT_TRUE(link.has_value());
    EXPECT_FALSE(link->launchCommand().has_value());
    // Text without a [Desktop Entry] group does not parse at all, and reading a file that does not
    // exist gives no entry.
    EXPECT_FALSE(DesktopEntry::parse("[Other Group]\nExec=app\n").has_value());
    EXPECT_FALSE(DesktopEntry::read(FolderItem("/no/such/file.desktop")).has_value());
}

// With a terminal program, that program is run with "-e" followed by the split Exec, and Path
// becomes the working folder. value("Name") returns the plain Name, not the localized one.
TEST(DesktopEntryTest, TerminalEntriesRunInTheTerminalAndPathIsTheWorkingFolder) {
    const auto entry = DesktopEntry::parse(entryText("Exec=top -d 1\nTerminal=true\nPath=/tmp"));
    ASSERT_TRUE(entry.has_value());
    const auto inTerminal = entry->launchCommand("/usr/bin/x-terminal-emulator");
    ASSERT_TRUE(inTerminal.has_value());
    EXPECT_EQ(inTerminal->program, "/usr/bin/x-terminal-emulator");
    EXPECT_EQ(inTerminal->arguments, QStringList({"-e", "top", "-d", "1"}));
    EXPECT_EQ(inTerminal->workingDirectory, "/tmp");
    // Without a terminal program the program runs on its own.
    EXPECT_EQ(entry->launchCommand()->program, "top");
    EXPECT_EQ(entry->value("Name"), "Editor");
}

} // namespace
