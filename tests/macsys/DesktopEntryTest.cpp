#include "macsys/DesktopEntry.h"

#include "macsys/FileTree.h"

#include <gtest/gtest.h>

namespace {

QString entryText(const QString& lines) {
    return "[Desktop Action other]\nExec=other-program\n\n"
           "[Desktop Entry]\nType=Application\nName=Editor\nName[de]=Bearbeiter\nIcon=editor-icon\n" +
           lines + "\n[Desktop Action new]\nExec=another-program\n";
}

// Every reader of desktop files (launching, finding processes, icons) takes its words from here,
// so this table is what one Exec line means everywhere.
TEST(DesktopEntryTest, ExecLinesBecomeTheWordsThatLaunchTheApplication) {
    const struct {
        QString lines;
        QStringList words;
    } cases[] = {
        {"Exec=gedit %U", {"gedit"}},
        {"Exec=/usr/bin/vlc --started-from-file %F", {"/usr/bin/vlc", "--started-from-file"}},
        {"Exec=\"/opt/My App/bin/app\" --flag %f", {"/opt/My App/bin/app", "--flag"}},
        // The string escape \\ comes first, then the quoting rules of Exec.
        {"Exec=app \"say \\\\\"hi\\\\\" \\\\$HOME\"", {"app", "say \"hi\" $HOME"}},
        // Written without the string escape, as many files do, the quoting still reads it.
        {"Exec=sh -c \"echo \\\"hi\\\" \\$HOME\"", {"sh", "-c", "echo \"hi\" $HOME"}},
        // Inside quotes a backslash before any other character stays.
        {"Exec=app \"C:\\\\\\\\dir\\\\n\"", {"app", "C:\\dir\\n"}},
        {"Exec=app 100%% --name=%c --rate=100%%", {"app", "100%", "--name=Editor", "--rate=100%"}},
        {"Exec=app %i %k", {"app", "--icon", "editor-icon", "/apps/editor.desktop"}},
        {"Exec=app --open=%u --files %F --x=%d", {"app", "--open=", "--files", "--x="}},
        // An escaped blank is a blank: it separates words; so does a tab.
        {"Exec=  app   two\\sblanks\\tand  ", {"app", "two", "blanks", "and"}},
        // Shell syntax means nothing: no shell ever reads these words.
        {"Exec=app $(rm -rf x) ; `id` \"a;b\"", {"app", "$(rm", "-rf", "x)", ";", "`id`", "a;b"}},
        {"Exec=first\nExec=second", {"first"}},
        {"Exec = spaced %u", {"spaced"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        const auto entry = DesktopEntry::parse(entryText(c.lines), "/apps/editor.desktop");
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->launchArguments(), std::optional<QStringList>(c.words));
    }
}

TEST(DesktopEntryTest, EntriesThatCannotBeLaunchedGiveNoWords) {
    const QString cases[] = {
        "Exec=app \"unclosed", "Exec=", "Exec=%f", "Exec=\"\" --flag", "NoExec=true", "Executable=app",
    };
    for (const QString& lines : cases) {
        SCOPED_TRACE(lines.toStdString());
        const auto entry = DesktopEntry::parse(entryText(lines));
        ASSERT_TRUE(entry.has_value());
        EXPECT_FALSE(entry->launchArguments().has_value());
    }
    const auto link = DesktopEntry::parse("[Desktop Entry]\nType=Link\nURL=https://example.org\nExec=app\n");
    ASSERT_TRUE(link.has_value());
    EXPECT_FALSE(link->isApplication());
    EXPECT_FALSE(link->launchArguments().has_value());
    EXPECT_FALSE(DesktopEntry::parse("[Other Group]\nExec=app\n").has_value());
}

TEST(DesktopEntryTest, TerminalEntriesRunInTheTerminalAndPathIsTheWorkingFolder) {
    const auto entry = DesktopEntry::parse(entryText("Exec=top -d 1\nTerminal=true\nPath=/tmp"));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->launchArguments("/usr/bin/x-terminal-emulator"),
              std::optional<QStringList>({"/usr/bin/x-terminal-emulator", "-e", "top", "-d", "1"}));
    EXPECT_EQ(entry->workingDirectory(), "/tmp");
    // Without a terminal program the program runs on its own.
    EXPECT_EQ(entry->launchArguments(), std::optional<QStringList>({"top", "-d", "1"}));
    EXPECT_EQ(entry->value("Name"), "Editor");
    EXPECT_EQ(entry->value("Icon"), "editor-icon");
}

TEST(DesktopEntryTest, OnlyRegularFilesOfBoundedSizeAreRead) {
    FileTree tree;
    tree.file("app.desktop", "[Desktop Entry]\nName=App\nExec=app\n");
    tree.folder("folder.desktop");
    tree.file("huge.desktop",
              "[Desktop Entry]\nExec=app\n# " + std::string(DesktopEntry::kSizeLimit, 'x') + "\n");
    tree.link("device.desktop", "/dev/zero");

    const auto entry = DesktopEntry::read(*tree.item("app.desktop"));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->value("Name"), "App");
    for (const char* refused : {"folder.desktop", "huge.desktop", "device.desktop", "missing.desktop"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(DesktopEntry::read(*tree.item(refused)).has_value());
    }
}

} // namespace
