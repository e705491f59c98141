#include "actions/DesktopLaunch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class DesktopLaunchTest : public ::testing::Test {
protected:
    FolderItemPtr write(const QString& name, const QByteArray& content, bool executable = false) {
        const FolderItemPtr file = FolderItem::fromPath(folder.path() + "/" + name);
        EXPECT_TRUE(file->writeAll(content));
        if (executable)
            QFile::setPermissions(file->absolutePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }
    QTemporaryDir folder;
};

TEST_F(DesktopLaunchTest, TheExecLineBecomesAnArgumentList) {
    struct Case {
        const char* exec;
        QStringList command;
    };
    const Case cases[] = {
        {"rhythmbox %U", {"rhythmbox"}},
        {"/usr/bin/vlc --started-from-file %F", {"/usr/bin/vlc", "--started-from-file"}},
        {"\"/opt/My Player/player\" --title=%c %i --rate=100%%",
         {"/opt/My Player/player", "--title=", "--rate=100%"}},
        {"sh -c \"echo \\\"hi\\\" \\$HOME\"", {"sh", "-c", "echo \"hi\" $HOME"}},
        {"player\\sname  --x", {"player", "name", "--x"}}, // an escaped blank still separates
        {"", {}},
    };
    for (const Case& c : cases) {
        const FolderItemPtr file =
            write("player.desktop", QByteArray("[Desktop Entry]\nName=Player\nExec=") + c.exec +
                                        "\n[Desktop Action New]\nExec=other\n");
        EXPECT_EQ(DesktopLaunch::command(*file), c.command) << c.exec;
    }
}

TEST_F(DesktopLaunchTest, OnlyTheMainGroupCounts) {
    const FolderItemPtr file =
        write("a.desktop",
              "[Desktop Action Play]\nExec=wrong\n\n[Desktop Entry]\nExecutable=no\nExec = right %u\n");
    EXPECT_EQ(DesktopLaunch::command(*file), QStringList{"right"});
    const FolderItemPtr none = write("b.desktop", "[Desktop Entry]\nName=No program\n");
    EXPECT_TRUE(DesktopLaunch::command(*none).isEmpty());
    EXPECT_FALSE(DesktopLaunch::start(*none));
}

TEST_F(DesktopLaunchTest, ProgramsRunThemselvesAndMissingItemsNothing) {
    const FolderItemPtr program = write("player", "#!/bin/sh\n", true);
    EXPECT_EQ(DesktopLaunch::command(*program), QStringList{program->absolutePath()});
    EXPECT_TRUE(DesktopLaunch::command(*FolderItem::fromPath(folder.path() + "/gone.desktop")).isEmpty());
    EXPECT_TRUE(DesktopLaunch::command(*FolderItem::fromPath(folder.path())).isEmpty());
}

TEST_F(DesktopLaunchTest, StartRunsTheProgramWithoutAShell) {
    const QString out = folder.path() + "/args.txt";
    const FolderItemPtr script =
        write("record", QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" > '") + out.toUtf8() + "'\n", true);
    const FolderItemPtr desktop =
        write("record.desktop", QByteArray("[Desktop Entry]\nExec=\"") + script->absolutePath().toUtf8() +
                                    "\" \"a;b\" $(x) %U\n");
    ASSERT_TRUE(DesktopLaunch::start(*desktop));
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(out) && timer.elapsed() < 5000)
        QThread::msleep(10);
    QThread::msleep(50);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a;b\n$(x)\n"));
}

} // namespace
