/*
 * Tests LinuxProcessService against a real child process. SetUp copies /bin/sleep under a name
 * made from this process's id and starts it for 30 seconds. TearDown kills the child if it still
 * runs and clears the ProcessService current service, which one test sets.
 */
#include "macsys/LinuxProcessService.h"
#include "macsys/ZRK_LibMacProcesses.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// A child of the test: a copy of sleep under a name of this test process's own, so that no other
// program (or parallel test) goes by it.
class LinuxProcesses : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString name = QStringLiteral("nap%1").arg(getpid());
    QProcess child;
    LinuxProcessService service;

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const QString program = folder.filePath(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
        // Read and execute for the owner only, enough for QProcess to run the copy.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        child.start(program, {QStringLiteral("30")});
        ASSERT_TRUE(child.waitForStarted());
    }
    void TearDown() override {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished();
        }
        // Undoes the setCurrent of the creator test, so no later test finds that service
        // installed.
        ProcessService::setCurrent(nullptr);
    }
};
} // namespace

TEST_F(LinuxProcesses, ListsThisUsersProcessesWithTheirNames) {
    const std::vector<RunningProcess> processes = service.processes();
    ASSERT_FALSE(processes.empty());
    EXPECT_TRUE(
        std::is_sorted(processes.begin(), processes.end(),
                       [](const RunningProcess& a, const RunningProcess& b) { return a.pid < b.pid; }));
    const auto found = std::find_if(processes.begin(), processes.end(), [&](const RunningProcess& process) {
        return process.pid == child.processId();
    });
    ASSERT_NE(found, processes.end());
    // names holds the program's name, which here is the copy's name, not "sleep".
    EXPECT_TRUE(found->names.contains(name));
    const auto self = std::find_if(processes.begin(), processes.end(),
                                   [](const RunningProcess& process) { return process.pid == getpid(); });
    EXPECT_NE(self, processes.end());
}

TEST_F(LinuxProcesses, FindsTheChildByItsCreator) {
    ProcessService::setCurrent(std::make_shared<LinuxProcessService>());
    // The name in upper case still finds the lower-case child.
    const MemoryBlockPtr psn = ZRK_LibMacProcesses::ProcessByCreator(name.toUpper());
    ASSERT_TRUE(psn);
    // The process block keeps the pid as a 32-bit value at byte offset 4.
    EXPECT_EQ(psn->int32At(4), child.processId());
    // One character more matches nothing, so a prefix of a name is not enough.
    EXPECT_FALSE(ZRK_LibMacProcesses::ProcessByCreator(name + QStringLiteral("x")));
}

TEST_F(LinuxProcesses, TerminateAsksTheProcessToEnd) {
    EXPECT_TRUE(service.terminate(child.processId()));
    ASSERT_TRUE(child.waitForFinished(5000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    // The test expects QProcess to report a death by signal as a crash, with the signal number as
    // the exit code.
    EXPECT_EQ(child.exitCode(), SIGTERM);
}

TEST_F(LinuxProcesses, TerminateNeverAddressesGroupsOrTheFirstProcess) {
    // For kill, 0 and negative pids address process groups or every process, 1 is the first
    // process, and 1 << 40 lies beyond any pid.
    for (const qint64 pid : {qint64(0), qint64(-1), qint64(-2), qint64(1), qint64(1) << 40})
        EXPECT_FALSE(service.terminate(pid)) << pid;
    EXPECT_EQ(child.state(), QProcess::Running);
}

TEST_F(LinuxProcesses, AnEndedProcessCannotBeSignalled) {
    // The pid is kept before the child is killed and reaped, so it names no running process any
    // more.
    const qint64 pid = child.processId();
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_FALSE(service.terminate(pid));
}

TEST_F(LinuxProcesses, OnlyTheApplicationItselfComesToTheFront) {
    EXPECT_FALSE(service.bringToFront(child.processId())) << "another program can't be raised";
    EXPECT_TRUE(service.bringToFront(getpid())) << "without windows nothing hides the application";

    QWidget first;
    QWidget second;
    QWidget minimized;
    first.show();
    second.show();
    minimized.showMinimized();
    second.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &second);

    // Raising another window must not make bringToFront move the focus away from the active one,
    // nor restore the minimized window.
    first.raise();
    EXPECT_TRUE(service.bringToFront(getpid()));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &second) << "the window worked in last stays on top";
    EXPECT_TRUE(minimized.isMinimized());
}
