/*
 * Checks DesktopLaunch, which turns a folder item into a command and hands it to the current
 * CommandRunner. The fixture installs a RecordingCommandRunner before each test, so starts are
 * recorded instead of run, and it writes its files into a temporary folder. Desktop files yield
 * their main entry's Exec, Path and Terminal handling. Executable files run themselves. Anything
 * else yields no command, and start returns false for it.
 */
#include "actions/DesktopLaunch.h"

#include "actions/RecordingCommandRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DesktopLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner = std::make_shared<RecordingCommandRunner>();
        // The runner must be current before any start, since DesktopLaunch finds it through
        // CommandRunner::current.
        CommandRunner::setCurrent(runner);
    }
    // Clearing the runner keeps this test's recorder from being seen by later tests.
    void TearDown() override { CommandRunner::setCurrent(nullptr); }

    // Writes the content under the temporary folder. Only with executable set does the owner also
    // get execute permission, which the program cases rely on.
    FolderItemPtr write(const QString& name, const QByteArray& content, bool executable = false) {
        const FolderItemPtr file = FolderItem::fromPath(folder.path() + "/" + name);
        EXPECT_TRUE(file->writeAll(content));
        if (executable)
            QFile::setPermissions(file->absolutePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }

    QTemporaryDir folder;
    std::shared_ptr<RecordingCommandRunner> runner;
};

TEST_F(DesktopLaunchTest, DesktopFilesRunTheirEntrysCommandAndProgramsThemselves) {
    // The action group comes first and carries Exec=wrong, so the check shows that only [Desktop
    // Entry] is read. %c becomes "Player", %U drops, and the quoted path stays one program.
    const FolderItemPtr desktop =
        write("player.desktop", "[Desktop Action Play]\nExec=wrong\n\n[Desktop Entry]\nName=Player\n"
                                "Exec=\"/opt/My Player/player\" --title=%c %U\nPath=/srv\n");
    const auto fromDesktop = DesktopLaunch::command(*desktop);
    ASSERT_TRUE(fromDesktop.has_value());
    EXPECT_EQ(fromDesktop->program, "/opt/My Player/player");
    EXPECT_EQ(fromDesktop->arguments, QStringList{"--title=Player"});
    EXPECT_EQ(fromDesktop->workingDirectory, "/srv");

    // An executable script runs as its own absolute path, with no arguments, and from the folder
    // that holds it.
    const FolderItemPtr program = write("player", "#!/bin/sh\n", true);
    const auto fromProgram = DesktopLaunch::command(*program);
    ASSERT_TRUE(fromProgram.has_value());
    EXPECT_EQ(fromProgram->program, program->absolutePath());
    EXPECT_TRUE(fromProgram->arguments.isEmpty());
    EXPECT_EQ(fromProgram->workingDirectory, folder.path());

    const FolderItemPtr none = write("none.desktop", "[Desktop Entry]\nName=No program\n");
    // An entry with no Exec, a file that is missing and the folder itself all yield no command,
    // and start returns false for each.
    for (const FolderItemPtr& nothing :
         {none, FolderItem::fromPath(folder.path() + "/gone.desktop"), FolderItem::fromPath(folder.path())}) {
        SCOPED_TRACE(nothing->absolutePath().toStdString());
        EXPECT_FALSE(DesktopLaunch::command(*nothing).has_value());
        EXPECT_FALSE(DesktopLaunch::start(*nothing));
    }
    // None of the failed starts reached the runner.
    EXPECT_TRUE(runner->detached.empty());
}

TEST_F(DesktopLaunchTest, StartHandsTheArgumentListToTheRunnerAndTerminalEntriesToTheTerminal) {
    // "a;b" and "$(x)" must arrive as single arguments, showing that the list is passed on without
    // a shell reading it.
    const FolderItemPtr desktop = write("record.desktop", "[Desktop Entry]\nExec=record \"a;b\" $(x) %U\n");
    const FolderItemPtr console = write("top.desktop", "[Desktop Entry]\nExec=top\nTerminal=true\n");
    // The runner reports x-terminal-emulator as installed at this path, which is what the
    // Terminal=true entry is wrapped in.
    runner->setInstalled("x-terminal-emulator", "/usr/bin/x-terminal-emulator");

    ASSERT_TRUE(DesktopLaunch::start(*desktop));
    ASSERT_TRUE(DesktopLaunch::start(*console));
    ASSERT_EQ(runner->detached.size(), 2u);
    EXPECT_EQ(runner->detached[0].program, "record");
    EXPECT_EQ(runner->detached[0].arguments, QStringList({"a;b", "$(x)"}));
    EXPECT_EQ(runner->detached[1].program, "/usr/bin/x-terminal-emulator");
    EXPECT_EQ(runner->detached[1].arguments, QStringList({"-e", "top"}));
    // start only uses detached runs; nothing is run and waited for.
    EXPECT_TRUE(runner->commands.empty());

    // When the runner refuses a detached start, start reports false.
    runner->detachedResult = false;
    EXPECT_FALSE(DesktopLaunch::start(*desktop));
}

} // namespace
