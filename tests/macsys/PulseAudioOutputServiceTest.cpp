#include "macsys/PulseAudioOutputService.h"
#include "macsys/ZRK_LibMacSystem.h"
#include "platform/RuntimeException.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The real backend with no sound server: the server's address is a socket that does not exist.
class PulseAudioWithoutServer : public DialogFixture {
protected:
    QTemporaryDir folder;
    QByteArray savedServer = qgetenv("PULSE_SERVER");

    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(folder.filePath(QStringLiteral("no-server"))));
    }
    void TearDown() override {
        AudioOutputService::setCurrent(nullptr);
        if (savedServer.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", savedServer);
    }
};
} // namespace

TEST_F(PulseAudioWithoutServer, EveryCallIsAMissingService) {
    PulseAudioOutputService output;
    EXPECT_THROW(output.defaultOutputDevice(), FunctionNotFoundException);
    EXPECT_THROW(output.muteValue(1), FunctionNotFoundException);
    EXPECT_THROW(output.setMuteValue(1, 0), FunctionNotFoundException);
    EXPECT_THROW(output.volume(), FunctionNotFoundException);
    EXPECT_THROW(output.setVolume(0x01000100), FunctionNotFoundException);
}

TEST_F(PulseAudioWithoutServer, DeviceZeroIsNoDeviceEvenWithoutAServer) {
    PulseAudioOutputService output;
    EXPECT_EQ(output.setMuteValue(0, 1), QStringLiteral("!dev"));
}

TEST_F(PulseAudioWithoutServer, UnmutingPassesOverTheMissingServerSilently) {
    AudioOutputService::setCurrent(std::make_shared<PulseAudioOutputService>());
    EXPECT_FALSE(ZRK_LibMacSystem::CASystemSoundOutputMuted());
    ZRK_LibMacSystem::CASystemSoundOutputMuted(false);
    ZRK_LibMacSystem::SystemSoundOutputVolumeSet(0x01000100);
    EXPECT_EQ(ZRK_LibMacSystem::CAGetDefaultOutputDeviceID(), 0u);
    EXPECT_EQ(ZRK_LibMacSystem::SystemSoundOutputVolumeGet(), 0);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(ZRK_LibMacSystem::TakeSoundOutputFailure(), QString());
}
