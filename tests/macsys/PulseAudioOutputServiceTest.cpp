/*
 * Tests PulseAudioOutputService and the ZRK_LibMacSystem sound calls that go through the current
 * AudioOutputService, in three setups. The first points PULSE_SERVER at a socket that does not
 * exist. The second uses a private pulseaudio server, which is checked with pactl. The third uses
 * a socket that accepts a client and never answers. With no server or a silent one, the service's
 * methods throw FunctionNotFoundException, while the library calls return neutral values and
 * record no failure. A missing device gives "!dev" and an unanswered change gives "!run", each
 * taken once through TakeSoundOutputFailure.
 */
#include "macsys/PulseAudioOutputService.h"
#include "macsys/OnPrivatePulseServer.h"
#include "macsys/ZRK_LibMacSystem.h"
#include "platform/RuntimeException.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {
// The real backend with no sound server: the server's address is a socket that does not exist.
class PulseAudioWithoutServer : public DialogFixture {
protected:
    QTemporaryDir folder;
    // The value is saved when the fixture is built, before SetUp overwrites it. isNull() tells an
    // unset variable apart from one set to empty, so TearDown can restore either.
    QByteArray savedServer = qgetenv("PULSE_SERVER");

    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Nothing ever creates this file in the folder, so every connection attempt finds no
        // server.
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(folder.filePath(QStringLiteral("no-server"))));
    }
    void TearDown() override {
        // Clearing the current service stops later tests from reaching this one through the
        // library calls.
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
    // Device 0 is answered with "!dev" rather than an exception, so it is rejected before the
    // missing server is noticed.
    EXPECT_EQ(output.setMuteValue(0, 1), QStringLiteral("!dev"));
}

TEST_F(PulseAudioWithoutServer, UnmutingPassesOverTheMissingServerSilently) {
    // The library calls below go through this service. Each one must return a neutral value
    // (false, 0), record no failure and show no dialog.
    AudioOutputService::setCurrent(std::make_shared<PulseAudioOutputService>());
    EXPECT_FALSE(ZRK_LibMacSystem::CASystemSoundOutputMuted());
    ZRK_LibMacSystem::CASystemSoundOutputMuted(false);
    ZRK_LibMacSystem::SystemSoundOutputVolumeSet(0x01000100);
    EXPECT_EQ(ZRK_LibMacSystem::CAGetDefaultOutputDeviceID(), 0u);
    EXPECT_EQ(ZRK_LibMacSystem::SystemSoundOutputVolumeGet(), 0);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(ZRK_LibMacSystem::TakeSoundOutputFailure(), QString());
}

namespace {
using ZRK_LibMacSystem::TakeSoundOutputFailure;

class PulseAudioOnPrivateServer : public OnPrivatePulseServer {
protected:
    void SetUp() override {
        OnPrivatePulseServer::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        output = std::make_shared<PulseAudioOutputService>();
        AudioOutputService::setCurrent(output);
        // Taking the failure clears it, so the checks in the test see only what that test caused.
        TakeSoundOutputFailure(); // none left over from another test
    }

    // Waits until the output's copy of the server's state satisfies done.
    bool waitUntil(const std::function<bool(const PulseConnection::Output&)>& done) {
        // Waits up to kServerLimit for the connection's snapshot to hold an output that satisfies
        // done.
        return output->connection()
            .waitFor(
                [&](const PulseConnection::Snapshot& state) { return state.output && done(*state.output); },
                kServerLimit)
            .output.has_value();
    }

    // The device's mute word, or -1 when it can't be read.
    std::int64_t muteWord(std::uint32_t device) { return output->muteValue(device).value.value_or(-1); }

    std::shared_ptr<PulseAudioOutputService> output;
};
} // namespace

TEST_F(PulseAudioOnPrivateServer, MuteAndVolumeMakeTheRoundTripToTheServer) {
    const std::optional<std::uint32_t> device = output->defaultOutputDevice().value;
    ASSERT_TRUE(device);
    // Each word differs from the one before it, so every step has to change the server's state.
    for (const std::uint32_t word : {1u, 0u, 1u}) {
        EXPECT_EQ(output->setMuteValue(*device, word), QString()) << word;
        EXPECT_EQ(muteWord(*device), word);
        EXPECT_EQ(pactl({"get-sink-mute", "@DEFAULT_SINK@"}).trimmed(), word ? "Mute: yes" : "Mute: no");
    }
    // Right in the high half, left in the low; 0x0100 is the server's full level (65536).
    const struct {
        std::int32_t word;
        const char* left;
        const char* right;
    } volumes[] = {
        {0x01000100, "front-left: 65536", "front-right: 65536"},
        {0x00400100, "front-left: 65536", "front-right: 16384"},
        {0x00800020, "front-left: 8192", "front-right: 32768"},
    };
    for (const auto& v : volumes) {
        EXPECT_EQ(output->setVolume(v.word), QString()) << v.word;
        // The word read back must equal the word set, so the conversion both ways is exact for
        // these values.
        EXPECT_EQ(output->volume(), v.word);
        const QString told = pactl({"get-sink-volume", "@DEFAULT_SINK@"});
        EXPECT_TRUE(told.contains(QLatin1String(v.left)) && told.contains(QLatin1String(v.right)))
            << told.toStdString();
    }
}

// What another program changes reaches the output's copy through the server's notifications: the
// readings that follow say so without asking the server.
TEST_F(PulseAudioOnPrivateServer, ChangesByAnotherProgramAreSeen) {
    const std::optional<std::uint32_t> first = output->defaultOutputDevice().value;
    ASSERT_TRUE(first);
    struct Case {
        const char* name;
        QList<QStringList> commands;
        std::function<bool(const PulseConnection::Output&)> seen;
        std::function<void()> check;
    };
    // In the third case left is 32768 (0x0080) and right is 16384 (0x0040), so the expected word
    // is 0x00400080.
    const Case cases[] = {
        {"muted",
         {{"set-sink-mute", "@DEFAULT_SINK@", "1"}},
         [](const PulseConnection::Output& o) { return o.muted; },
         [&] { EXPECT_TRUE(ZRK_LibMacSystem::CASystemSoundOutputMuted()); }},
        {"unmuted",
         {{"set-sink-mute", "@DEFAULT_SINK@", "0"}},
         [](const PulseConnection::Output& o) { return !o.muted; },
         [&] { EXPECT_FALSE(ZRK_LibMacSystem::CASystemSoundOutputMuted()); }},
        {"left and right set apart",
         {{"set-sink-volume", "@DEFAULT_SINK@", "32768", "16384"}},
         [](const PulseConnection::Output& o) { return pa_cvolume_max(&o.volume) == 32768; },
         [&] { EXPECT_EQ(ZRK_LibMacSystem::SystemSoundOutputVolumeGet(), 0x00400080); }},
        {"another output made the default",
         {{"load-module", "module-null-sink", "sink_name=second"}, {"set-default-sink", "second"}},
         [&](const PulseConnection::Output& o) { return o.index + 1 != *first; },
         [&] {
             // "index<TAB>name<TAB>…" of each output.
             const QStringList sinks = pactl({"list", "short", "sinks"}).split(QLatin1Char('\n'));
             const QStringList second = sinks.filter(QStringLiteral("\tsecond\t"));
             ASSERT_EQ(second.size(), 1) << sinks.join(QLatin1Char('|')).toStdString();
             EXPECT_EQ(ZRK_LibMacSystem::CAGetDefaultOutputDeviceID(),
                       second[0].section(QLatin1Char('\t'), 0, 0).toUInt() + 1);
         }},
    };
    for (const Case& c : cases) {
        // pactl's result is not checked here; waitUntil confirms that the change reached the
        // output's copy.
        for (const QStringList& command : c.commands)
            pactl(command);
        // An assertion failing inside the loop ends the test, so a later case never runs on a
        // state the server never reported.
        ASSERT_TRUE(waitUntil(c.seen)) << c.name;
        c.check();
    }
    EXPECT_EQ(TakeSoundOutputFailure(), QString());
}

TEST_F(PulseAudioOnPrivateServer, AnOutputThatGoesAwayIsNoDevice) {
    const std::optional<std::uint32_t> device = output->defaultOutputDevice().value;
    ASSERT_TRUE(device);
    // The private server loads a single null sink, so unloading that module leaves no output at
    // all.
    pactl({"unload-module", "module-null-sink"});
    // known && !output means the server has reported its state and it has no output, as opposed to
    // a state not yet known.
    ASSERT_TRUE(
        output->connection()
            .waitFor([](const PulseConnection::Snapshot& s) { return s.known && !s.output; }, kServerLimit)
            .known);
    EXPECT_EQ(output->defaultOutputDevice().status, "!dev");
    EXPECT_EQ(output->muteValue(*device).status, "!dev");
    EXPECT_EQ(output->volume(), std::nullopt);
    EXPECT_EQ(output->setVolume(0x01000100), "!dev");
    // The server itself says that the device is gone.
    EXPECT_EQ(output->setMuteValue(*device, 1), "!dev");
    // The action that unmutes is told.
    ZRK_LibMacSystem::CASystemSoundOutputMuted(false);
    // The failure is recorded as "!dev" for the action, and no dialog is shown.
    EXPECT_EQ(TakeSoundOutputFailure(), "!dev");
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(PulseAudioOnPrivateServer, AChangeTheServerDoesNotAnswerIsNotedForTheAction) {
    ASSERT_TRUE(output->defaultOutputDevice().value);
    // freeze() returns only once every thread is stopped, so the changes below certainly go
    // unanswered.
    ASSERT_TRUE(server.freeze());
    ZRK_LibMacSystem::CASystemSoundOutputMuted(true);
    // An unanswered change is recorded as "!run".
    EXPECT_EQ(TakeSoundOutputFailure(), "!run");
    ZRK_LibMacSystem::SystemSoundOutputVolumeSet(0x01000100);
    EXPECT_EQ(TakeSoundOutputFailure(), "!run");
    ZRK_LibMacSystem::SystemSoundOutputVolumeSet(0x01000100);
    EXPECT_EQ(TakeSoundOutputFailure(), QString()) << "the same failure is told once";
    // The server is resumed so the fixture can end it normally.
    server.thaw();
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(PulseAudioOnPrivateServer, WhileTheServerIsAwayTheOutputIsAMissingService) {
    ASSERT_TRUE(output->defaultOutputDevice().value);
    server.end();
    // The test waits for the connection to report the server gone before checking, so the checks
    // do not race with the disconnect.
    ASSERT_EQ(
        output->connection()
            .waitFor(
                [](const PulseConnection::Snapshot& s) { return s.state == PulseConnection::State::Gone; },
                kServerLimit)
            .state,
        PulseConnection::State::Gone);
    EXPECT_THROW(output->defaultOutputDevice(), FunctionNotFoundException);
    EXPECT_THROW(output->setMuteValue(1, 1), FunctionNotFoundException);
    // Once the server is gone the service throws, and the library call passes over that and
    // returns false.
    EXPECT_FALSE(ZRK_LibMacSystem::CASystemSoundOutputMuted());
    ZRK_LibMacSystem::SystemSoundOutputVolumeSet(0x01000100);
    EXPECT_EQ(TakeSoundOutputFailure(), QString()) << "a missing server is passed over";
}

namespace {
class PulseAudioWithSilentServer : public WithPulseServerAddress {};
} // namespace

// A server that takes the connection and never answers holds the first use up only for what is
// left of the first connection's time; then it is a missing service, passed over in silence.
TEST_F(PulseAudioWithSilentServer, AServerThatNeverAnswersIsAMissingService) {
    SilentSocket socket;
    ASSERT_TRUE(socket.listening());
    useAddress(socket.address());
    const auto output = std::make_shared<PulseAudioOutputService>();
    AudioOutputService::setCurrent(output);
    // start() begins the connection in the background, so the socket can see a client before any
    // reading is made.
    output->start();
    // The client reaching the socket shows the connection was attempted. The readings that follow
    // then find no answer and count the server as missing.
    EXPECT_TRUE(socket.waitForClient(kServerLimit));
    EXPECT_THROW(output->defaultOutputDevice(), FunctionNotFoundException);
    EXPECT_THROW(output->setVolume(0x01000100), FunctionNotFoundException);
    EXPECT_FALSE(ZRK_LibMacSystem::CASystemSoundOutputMuted());
    ZRK_LibMacSystem::CASystemSoundOutputMuted(false);
    EXPECT_EQ(TakeSoundOutputFailure(), QString());
    EXPECT_TRUE(dialogs().messages.empty());
}
