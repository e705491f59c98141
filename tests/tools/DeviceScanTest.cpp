/*
 * Tests the scan that picks event devices out of an input folder, both called directly and through
 * the built tool run as a child process. The fixture fills a temporary folder with entries that
 * have event-like names but are no devices: a plain file, a directory and a FIFO, next to names
 * such as mouse0 and by-id-event3. The scan is run with its default opening, and with an injected
 * DeviceOpener that records each path it is asked for and hands back a pipe's read end instead of
 * a device.
 */
#include "DeviceScan.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// An input folder of the test's own: names that look like event devices but are none.
class DeviceScanTest : public ::testing::Test {
protected:
    // The three event entries are of three different kinds (regular file, directory, FIFO), so an
    // empty scan result shows that none of these kinds is taken for a device.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"event0", "mouse0", "by-id-event3"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a device");
        }
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("event1")));
        // ASSERT_EQ stops the fixture at once if the FIFO cannot be made, so no test runs with one
        // entry missing.
        ASSERT_EQ(::mkfifo(folder.filePath(QStringLiteral("event2")).toUtf8().constData(), 0600), 0);
    }

    std::string path() const { return folder.path().toStdString(); }

    // Runs the built tool on an input folder; its exit code, and what it wrote.
    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };
    // The folder reaches the tool only through TARVEX_INPUT_DIR, since no arguments are passed.
    // Waiting up to 30000 ms uses EXPECT rather than ASSERT, so a run that hangs still returns its
    // Run. exitCode then stays whatever QProcess reports.
    static Run runTool(const QString& inputFolder) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TARVEX_INPUT_DIR"), inputFolder);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(TARVEX_IREMOTED_EXECUTABLE), {});
        EXPECT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }

    QTemporaryDir folder;
};

TEST_F(DeviceScanTest, FilesThatAreNoEventDevicesGiveNoDevice) {
    // A folder that does not exist also gives an empty list rather than an error.
    EXPECT_TRUE(iremoted::openMediaKeyDevices(path()).empty());
    EXPECT_TRUE(iremoted::openMediaKeyDevices(path() + "/missing").empty());
}

TEST_F(DeviceScanTest, EveryEventEntryIsOpenedThroughTheOpenerAndNamed) {
    std::vector<std::string> asked;
    std::vector<int> writeEnds;
    // event1 is answered with -1 as a failed open, so it is asked for but gets no reader. The
    // other names get the read end of a non-blocking pipe, so a later read never blocks.
    const iremoted::DeviceOpener opener = [&](const std::string& devicePath) {
        asked.push_back(devicePath);
        // Takes the text after the last '/', for example "event1" from ".../event1". With no '/',
        // rfind gives npos and npos + 1 wraps to 0, so the whole path is used.
        if (devicePath.substr(devicePath.rfind('/') + 1) == "event1")
            return -1;
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        writeEnds.push_back(ends[1]);
        return ends[0];
    };
    const std::vector<iremoted::MediaKeyReader> readers = iremoted::openMediaKeyDevices(path(), opener);
    // Only the three event entries reach the opener, in name order, while mouse0 and by-id-event3
    // never do.
    EXPECT_EQ(asked, (std::vector<std::string>{path() + "/event0", path() + "/event1", path() + "/event2"}));
    std::vector<std::string> names;
    for (const iremoted::MediaKeyReader& reader : readers)
        names.push_back(reader.name());
    EXPECT_EQ(names, (std::vector<std::string>{"event0", "event2"}));
    // Only the write ends are closed here, since the test created them itself.
    for (const int fd : writeEnds)
        ::close(fd);
}

TEST_F(DeviceScanTest, TheMessageNamesTheFolderAndTheWayToAccess) {
    // The message is checked by substrings, so wording around them may change.
    const std::string message = iremoted::noDeviceMessage("/dev/input");
    EXPECT_NE(message.find("no input device with media keys could be read in /dev/input"), std::string::npos);
    EXPECT_NE(message.find("\"input\" group"), std::string::npos);
    EXPECT_NE(message.find("sudo usermod -aG input $USER"), std::string::npos);
    EXPECT_NE(message.find("log in again"), std::string::npos);
}

// The tool is run on each folder: the empty one, the fixture's folder with its fake entries, and a
// missing one. Each run must end with code 1, print nothing on stdout and print exactly
// noDeviceMessage for that folder on stderr.
TEST_F(DeviceScanTest, TheToolWithoutAReadableDeviceSaysSoAndFails) {
    QTemporaryDir empty;
    // A folder that is missing cannot be watched either; one that is empty is watched, but with no
    // device at the start the tool still ends.
    for (const QString& inputFolder :
         {empty.path(), folder.path(), folder.filePath(QStringLiteral("missing"))}) {
        const Run run = runTool(inputFolder);
        EXPECT_EQ(run.exitCode, 1) << inputFolder.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.toStdString(), iremoted::noDeviceMessage(inputFolder.toStdString()));
    }
}

} // namespace
