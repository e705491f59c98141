/*
 * Tests the system helpers of ZRK_LibMacSystem (presentation mode, the authorization dialog, and
 * the mute and volume of the default sound output) against recording services made current in
 * SetUp. The sound helpers never show a dialog. A failure is kept as its status text instead, and
 * TakeSoundOutputFailure hands it out once and clears it. A repeat of the same failure is kept
 * again only after the output has worked or a new output service was installed. shownMessages
 * gathers the texts of the dialogs the test environment saw, so tests can check that none
 * appeared.
 */
#include "macsys/ZRK_LibMacSystem.h"
#include "macsys/RecordingAudioOutputService.h"
#include "macsys/RecordingAuthorizationService.h"
#include "macsys/RecordingPresentationModeService.h"
#include "support/TestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ZRK_LibMacSystem;

namespace {
class MacSystem : public DialogFixture {
protected:
    std::shared_ptr<RecordingAudioOutputService> output = std::make_shared<RecordingAudioOutputService>();
    std::shared_ptr<RecordingAuthorizationService> authorization =
        std::make_shared<RecordingAuthorizationService>();
    std::shared_ptr<RecordingPresentationModeService> presentation =
        std::make_shared<RecordingPresentationModeService>();

    void SetUp() override {
        DialogFixture::SetUp();
        AudioOutputService::setCurrent(output);
        AuthorizationService::setCurrent(authorization);
        PresentationModeService::setCurrent(presentation);
        TakeSoundOutputFailure(); // none left over from another test
    }
    void TearDown() override {
        AudioOutputService::setCurrent(nullptr);
        AuthorizationService::setCurrent(nullptr);
        PresentationModeService::setCurrent(nullptr);
    }

    // Collects, in order, the message text of each dialog recorded by the test environment.
    QStringList shownMessages() const {
        QStringList texts;
        for (const auto& message : TestEnvironment::dialogs().messages)
            texts << message.message;
        return texts;
    }
};
} // namespace

TEST_F(MacSystem, PresentationModeIsPassedOnWithItsStatus) {
    presentation->status = -5000;
    // The recorded calls show the content-suppressed mode passed as 1 and the normal mode as 0,
    // with the option word unchanged. The service's status comes back as the result.
    EXPECT_EQ(SystemUIMode(kUIModeContentSuppressed, 48), -5000);
    presentation->status = 0;
    EXPECT_EQ(SystemUIMode(kUIModeNormal, 0), 0);
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected{{1, 48}, {0, 0}};
    EXPECT_EQ(presentation->calls, expected);
}

TEST_F(MacSystem, AuthenticationAnswersAreReturnedUnchanged) {
    // Each answer, zero or negative, comes back as given. The right is passed to the service once
    // per call, four times in all.
    for (const std::int32_t answer : {0, -60006, -60005, -60007}) {
        authorization->answer = answer;
        EXPECT_EQ(SystemAuthenticationDialog(QStringLiteral("org.example.right")), answer);
    }
    EXPECT_EQ(authorization->rights, QStringList(4, QStringLiteral("org.example.right")));
}

TEST_F(MacSystem, AnEmptyRightIsCancelledWithoutAsking) {
    // An empty right gives -60006 and the authorization service records no right.
    EXPECT_EQ(SystemAuthenticationDialog(QString()), -60006);
    EXPECT_TRUE(authorization->rights.isEmpty());
}

TEST_F(MacSystem, AnInterruptedRequestIsDenied) {
    authorization->fails = true;
    // A failing service gives -60005 with no message box.
    EXPECT_EQ(SystemAuthenticationDialog(QStringLiteral("org.example.right")), -60005);
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(MacSystem, MutedOnlyForTheMuteWordOne) {
    // Only the exact word 1 reads as muted. 2 and all bits set read as unmuted. Each read first
    // asks for the default device and then reads the mute value of the device it got.
    const std::pair<std::uint32_t, bool> cases[] = {{0, false}, {1, true}, {2, false}, {0xFFFFFFFF, false}};
    for (const auto& [word, muted] : cases) {
        output->mute = word;
        EXPECT_EQ(CASystemSoundOutputMuted(), muted) << word;
    }
    EXPECT_EQ(output->calls.mid(0, 2),
              QStringList({QStringLiteral("defaultOutputDevice"), QStringLiteral("muteValue 1")}));
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(MacSystem, SettingTheMuteWritesOneOrZeroOnTheDefaultDevice) {
    output->device = 5;
    // Each set looks up the default device again and then writes 1 or 0 to device 5.
    CASystemSoundOutputMuted(true);
    EXPECT_EQ(output->mute, 1u);
    CASystemSoundOutputMuted(false);
    EXPECT_EQ(output->mute, 0u);
    EXPECT_EQ(output->calls,
              QStringList({QStringLiteral("defaultOutputDevice"), QStringLiteral("setMuteValue 5 1"),
                           QStringLiteral("defaultOutputDevice"), QStringLiteral("setMuteValue 5 0")}));
}

// A failing sound output never raises a box (a timer may fire with nobody there): the failure
// waits, as its status text, for the action that met it to report it.
TEST_F(MacSystem, FailuresAreNotedForTheActionAndNeverShown) {
    struct Case {
        const char* name;
        // A pointer to the recording service's field that makes one call fail, so each case can
        // put its failure on a fresh service.
        QString RecordingAudioOutputService::*failure;
        const char* status;
        std::function<void()> call;
    };
    // The two volume cases fail through the same field with different texts. The noted status is
    // the text the service failed with, not one the routine picks.
    const Case cases[] = {
        {"reading the mute", &RecordingAudioOutputService::muteFailure, "!run",
         [] { CASystemSoundOutputMuted(); }},
        {"setting the mute", &RecordingAudioOutputService::setMuteFailure, "what",
         [] { CASystemSoundOutputMuted(true); }},
        {"finding the device", &RecordingAudioOutputService::deviceFailure, "!dev",
         [] { EXPECT_EQ(CAGetDefaultOutputDeviceID(), 0u); }},
        {"setting the volume", &RecordingAudioOutputService::setVolumeFailure, "what",
         [] { SystemSoundOutputVolumeSet(0x01000100); }},
        {"setting the volume of a device gone", &RecordingAudioOutputService::setVolumeFailure, "!dev",
         [] { SystemSoundOutputVolumeSet(0x00800080); }},
    };
    for (const Case& c : cases) {
        // A fresh service per case, so a failure noted in an earlier case cannot keep this one
        // from being noted.
        auto failing = std::make_shared<RecordingAudioOutputService>();
        (*failing).*c.failure = QString::fromLatin1(c.status);
        AudioOutputService::setCurrent(failing);
        c.call();
        EXPECT_EQ(TakeSoundOutputFailure(), QLatin1String(c.status)) << c.name;
        EXPECT_EQ(TakeSoundOutputFailure(), QString()) << c.name << ": taken once";
    }
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(MacSystem, AFailedDeviceQueryAsksNothingFurther) {
    output->deviceFailure = QStringLiteral("!dev");
    // Without a device, the mute reads false and the set stops early, so only the two device
    // lookups are recorded. The failure is noted once even though both calls met it.
    EXPECT_FALSE(CASystemSoundOutputMuted());
    CASystemSoundOutputMuted(true);
    EXPECT_EQ(output->calls, QStringList(2, QStringLiteral("defaultOutputDevice")));
    EXPECT_EQ(TakeSoundOutputFailure(), QStringLiteral("!dev"));
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(MacSystem, OneFailureIsToldOnceUntilTheOutputWorksAgain) {
    int told = 0;
    const auto readAndTake = [&] {
        CASystemSoundOutputMuted();
        if (!TakeSoundOutputFailure().isEmpty())
            ++told;
    };
    output->muteFailure = QStringLiteral("!run");
    // Three reads meet the same "!run" failure, and only the first is noted.
    for (int sound = 0; sound < 3; ++sound)
        readAndTake();
    EXPECT_EQ(told, 1);

    output->muteFailure = QStringLiteral("what"); // another failure is news
    readAndTake();
    EXPECT_EQ(told, 2);

    output->muteFailure.clear(); // working again: the next failure is told again
    readAndTake();
    output->muteFailure = QStringLiteral("!run");
    readAndTake();
    EXPECT_EQ(told, 3);
}

// The same holds when the volume is set: a refused volume is told once, and again after a volume
// the output took.
TEST_F(MacSystem, ARefusedVolumeIsToldAgainOnceAVolumeWasTaken) {
    int told = 0;
    const auto setAndTake = [&] {
        SystemSoundOutputVolumeSet(100);
        if (!TakeSoundOutputFailure().isEmpty())
            ++told;
    };
    // Worked through: the first set notes "!run". The second, with the same failure, notes
    // nothing. A good set clears the memory, so the fourth notes "!run" again and told ends at 2.
    output->setVolumeFailure = QStringLiteral("!run");
    setAndTake();
    setAndTake();
    EXPECT_EQ(told, 1);

    output->setVolumeFailure.clear();
    setAndTake();
    output->setVolumeFailure = QStringLiteral("!run");
    setAndTake();
    EXPECT_EQ(told, 2);
}

TEST_F(MacSystem, ANewOutputStartsWithNoFailuresTold) {
    // The second service fails with the same "!run" text, yet it is noted again. The memory of
    // failures already told goes with the service that was current.
    output->deviceFailure = QStringLiteral("!run");
    CASystemSoundOutputMuted();
    EXPECT_EQ(TakeSoundOutputFailure(), QStringLiteral("!run"));
    auto second = std::make_shared<RecordingAudioOutputService>();
    second->deviceFailure = QStringLiteral("!run");
    AudioOutputService::setCurrent(second);
    CASystemSoundOutputMuted();
    EXPECT_EQ(TakeSoundOutputFailure(), QStringLiteral("!run"));
}

TEST_F(MacSystem, VolumeInTheTwoChannelForm) {
    output->level = 0x00800100;
    // The volume passes through unchanged as one 32-bit two-channel word, whether read or written.
    EXPECT_EQ(SystemSoundOutputVolumeGet(), 0x00800100);
    SystemSoundOutputVolumeSet(0x01000100);
    EXPECT_EQ(output->level, 0x01000100);
    output->volumeFails = true;
    EXPECT_EQ(SystemSoundOutputVolumeGet(), 0) << "an unreadable volume reads 0";
    SystemSoundOutputVolumeSet(0x00400040);
    EXPECT_TRUE(shownMessages().isEmpty()) << "the volume routines show nothing";
}

TEST_F(MacSystem, WithoutTheSoundProgramEverythingIsNeutralAndSilent) {
    // available false makes every routine neutral. Reads give false, 0 and 0, sets do nothing, and
    // no failure is kept even though the mute word is 1.
    output->available = false;
    output->mute = 1;
    EXPECT_FALSE(CASystemSoundOutputMuted());
    CASystemSoundOutputMuted(true);
    EXPECT_EQ(CAGetDefaultOutputDeviceID(), 0u);
    EXPECT_EQ(SystemSoundOutputVolumeGet(), 0);
    SystemSoundOutputVolumeSet(0x01000100);
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(TakeSoundOutputFailure(), QString()) << "a missing service is no failure";
}
