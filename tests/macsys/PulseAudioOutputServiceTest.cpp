#include "macsys/PulseAudioOutputService.h"
#include "macsys/ZRK_LibMacSystem.h"
#include "platform/RuntimeException.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A pactl of the test's own, first on PATH: it logs its locale and arguments to calls.log and
// answers a command (its first argument) from <command>.out, <command>.err and <command>.rc.
const char* const kFakePactl = R"sh(#!/bin/sh
here=$(dirname "$0")
{ printf 'LC_ALL=%s' "$LC_ALL"; for argument in "$@"; do printf ' [%s]' "$argument"; done; echo; } >> "$here/calls.log"
[ -f "$here/$1.out" ] && cat "$here/$1.out"
[ -f "$here/$1.err" ] && cat "$here/$1.err" >&2
[ -f "$here/$1.rc" ] && exit "$(cat "$here/$1.rc")"
exit 0
)sh";

const QByteArray kSinks = "3\talsa_output.hdmi\tPipeWire\ts32le 2ch 48000Hz\tSUSPENDED\n"
                          "7\talsa_output.analog-stereo\tPipeWire\ts32le 2ch 48000Hz\tRUNNING\n";
const QByteArray kStereoVolume =
    "Volume: front-left: 65536 /  100% / 0.00 dB,   front-right: 32768 /  50% / -18.06 dB\n"
    "        balance -1.00\n";

class PulseAudioOutput : public DialogFixture {
protected:
    QTemporaryDir folder;
    QByteArray savedPath = qgetenv("PATH");
    PulseAudioOutputService output;

    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        QFile script(folder.filePath(QStringLiteral("pactl")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(kFakePactl);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder.path()) + ':' + savedPath);
        // A working output with its default sink unless a test says otherwise.
        answer(QStringLiteral("get-default-sink"), "alsa_output.analog-stereo\n");
        answer(QStringLiteral("list"), kSinks);
    }
    void TearDown() override {
        qputenv("PATH", savedPath);
        AudioOutputService::setCurrent(nullptr);
    }

    void answer(const QString& command, const QByteArray& output, int exitCode = 0,
                const QByteArray& errors = {}) {
        write(command + QStringLiteral(".out"), output);
        write(command + QStringLiteral(".err"), errors);
        write(command + QStringLiteral(".rc"), QByteArray::number(exitCode));
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList calls() const {
        QFile log(folder.filePath(QStringLiteral("calls.log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};
} // namespace

TEST_F(PulseAudioOutput, DeviceIsTheDefaultSinksIndexPlusOne) {
    const auto device = output.defaultOutputDevice();
    ASSERT_TRUE(device.value);
    EXPECT_EQ(*device.value, 8u);
    EXPECT_EQ(calls(), QStringList({QStringLiteral("LC_ALL=C [get-default-sink]"),
                                    QStringLiteral("LC_ALL=C [list] [short] [sinks]")}));
}

TEST_F(PulseAudioOutput, SinkIndexZeroIsDeviceOne) {
    answer(QStringLiteral("list"), "0\talsa_output.analog-stereo\tPipeWire\ts32le 2ch 48000Hz\tIDLE\n");
    EXPECT_EQ(output.defaultOutputDevice().value, std::optional<std::uint32_t>(1u));
}

TEST_F(PulseAudioOutput, DeviceFailuresCarryTheirStatus) {
    struct Case {
        const char* name;
        QByteArray defaultSink;
        int defaultExit;
        QByteArray defaultErrors;
        QByteArray sinks;
        int sinksExit;
        const char* status;
    };
    const Case cases[] = {
        {"no sound server", "", 1, "Connection failure: Connection refused\n", kSinks, 0, "!run"},
        {"no default sink", "\n", 0, "", kSinks, 0, "!dev"},
        {"default sink not listed", "alsa_output.gone\n", 0, "", kSinks, 0, "!dev"},
        {"listing fails", "alsa_output.analog-stereo\n", 0, "", "", 1, "what"},
        {"other failure", "", 2, "Assertion failed\n", kSinks, 0, "what"},
    };
    for (const Case& c : cases) {
        answer(QStringLiteral("get-default-sink"), c.defaultSink, c.defaultExit, c.defaultErrors);
        answer(QStringLiteral("list"), c.sinks, c.sinksExit);
        const auto device = output.defaultOutputDevice();
        EXPECT_FALSE(device.value) << c.name;
        EXPECT_EQ(device.status, QLatin1String(c.status)) << c.name;
    }
}

TEST_F(PulseAudioOutput, MuteWordOfTheDevicesSink) {
    struct Case {
        QByteArray answer;
        int exitCode;
        QByteArray errors;
        std::optional<std::uint32_t> value;
        const char* status;
    };
    const Case cases[] = {
        {"Mute: yes\n", 0, "", 1u, ""},
        {"Mute: no\n", 0, "", 0u, ""},
        {"Stummschaltung: ja\n", 0, "", std::nullopt, "what"},
        {"", 1, "Failed to get sink information: No such entity\n", std::nullopt, "!dev"},
    };
    for (const Case& c : cases) {
        answer(QStringLiteral("get-sink-mute"), c.answer, c.exitCode, c.errors);
        const auto mute = output.muteValue(8);
        EXPECT_EQ(mute.value, c.value) << c.answer.constData();
        EXPECT_EQ(mute.status, QLatin1String(c.status)) << c.answer.constData();
    }
    EXPECT_EQ(calls().constLast(), QStringLiteral("LC_ALL=C [get-sink-mute] [7]"));
}

TEST_F(PulseAudioOutput, SetsTheMuteOfTheDevicesSink) {
    EXPECT_EQ(output.setMuteValue(8, 1), QString());
    EXPECT_EQ(output.setMuteValue(8, 0), QString());
    EXPECT_EQ(calls(), QStringList({QStringLiteral("LC_ALL=C [set-sink-mute] [7] [1]"),
                                    QStringLiteral("LC_ALL=C [set-sink-mute] [7] [0]")}));
    answer(QStringLiteral("set-sink-mute"), "", 1, "Connection failure: Connection refused\n");
    EXPECT_EQ(output.setMuteValue(8, 1), QStringLiteral("!run"));
}

TEST_F(PulseAudioOutput, DeviceZeroIsNeverAsked) {
    EXPECT_EQ(output.muteValue(0).status, QStringLiteral("!dev"));
    EXPECT_EQ(output.setMuteValue(0, 1), QStringLiteral("!dev"));
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(PulseAudioOutput, VolumeInTheTwoChannelForm) {
    answer(QStringLiteral("get-sink-volume"), kStereoVolume);
    EXPECT_EQ(output.volume(), std::optional<std::int32_t>(0x00800100)) << "right half, left full";
    EXPECT_EQ(calls().constLast(), QStringLiteral("LC_ALL=C [get-sink-volume] [@DEFAULT_SINK@]"));

    answer(QStringLiteral("get-sink-volume"),
           "Volume: mono: 65536 /  100% / 0.00 dB\n        balance 0.00\n");
    EXPECT_EQ(output.volume(), std::optional<std::int32_t>(0x01000100)) << "mono counts for both";

    answer(QStringLiteral("get-sink-volume"), "", 1, "Connection failure: Connection refused\n");
    EXPECT_EQ(output.volume(), std::nullopt);
}

TEST_F(PulseAudioOutput, SetsOneLevelOrOnePerChannel) {
    EXPECT_TRUE(output.setVolume(0x01000100));
    EXPECT_EQ(calls().constLast(), QStringLiteral("LC_ALL=C [set-sink-volume] [@DEFAULT_SINK@] [65536]"));

    answer(QStringLiteral("get-sink-volume"), kStereoVolume);
    EXPECT_TRUE(output.setVolume(0x00800100));
    EXPECT_EQ(calls().constLast(),
              QStringLiteral("LC_ALL=C [set-sink-volume] [@DEFAULT_SINK@] [65536] [32768]"));

    answer(QStringLiteral("set-sink-volume"), "", 1, "Failure: Invalid argument\n");
    EXPECT_FALSE(output.setVolume(0));
}

TEST_F(PulseAudioOutput, MissingProgramIsAMissingFunction) {
    QTemporaryDir empty;
    qputenv("PATH", QFile::encodeName(empty.path()));
    EXPECT_THROW(output.defaultOutputDevice(), FunctionNotFoundException);
    EXPECT_THROW(output.volume(), FunctionNotFoundException);
}

TEST_F(PulseAudioOutput, AStoppedServerIsShownOnceAndTheMuteIsNotAsked) {
    AudioOutputService::setCurrent(std::make_shared<PulseAudioOutputService>());
    answer(QStringLiteral("get-default-sink"), "", 1, "Connection failure: Connection refused\n");

    EXPECT_FALSE(ZRK_LibMacSystem::CASystemSoundOutputMuted());
    ZRK_LibMacSystem::CASystemSoundOutputMuted(false);
    EXPECT_FALSE(ZRK_LibMacSystem::CASystemSoundOutputMuted());

    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages.front().message,
              QStringLiteral("Error while using AudioHardwareGetProperty\nCode: !run"));
    for (const QString& call : calls())
        EXPECT_FALSE(call.contains(QStringLiteral("sink-mute"))) << call.toStdString();
}
