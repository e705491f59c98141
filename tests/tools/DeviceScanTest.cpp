#include "DeviceScan.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// An input folder of the test's own: names that look like event devices but are none.
class DeviceScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"event0", "mouse0", "by-id-event3"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a device");
        }
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("event1")));
        ASSERT_EQ(::mkfifo(folder.filePath(QStringLiteral("event2")).toUtf8().constData(), 0600), 0);
    }

    std::string path() const { return folder.path().toStdString(); }

    // Runs the built tool on an input folder; its exit code, and what it wrote.
    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };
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
    EXPECT_TRUE(iremoted::openMediaKeyDevices(path()).empty());
    EXPECT_TRUE(iremoted::openMediaKeyDevices(path() + "/missing").empty());
}

TEST_F(DeviceScanTest, TheMessageNamesTheFolderAndTheWayToAccess) {
    const std::string message = iremoted::noDeviceMessage("/dev/input");
    EXPECT_NE(message.find("no input device with media keys could be read in /dev/input"), std::string::npos);
    EXPECT_NE(message.find("\"input\" group"), std::string::npos);
    EXPECT_NE(message.find("sudo usermod -aG input $USER"), std::string::npos);
    EXPECT_NE(message.find("log in again"), std::string::npos);
}

TEST_F(DeviceScanTest, TheToolWithoutAReadableDeviceSaysSoAndFails) {
    QTemporaryDir empty;
    for (const QString& inputFolder : {empty.path(), folder.path()}) {
        const Run run = runTool(inputFolder);
        EXPECT_EQ(run.exitCode, 1) << inputFolder.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.toStdString(), iremoted::noDeviceMessage(inputFolder.toStdString()));
    }
}

} // namespace
