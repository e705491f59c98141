#include "macsys/PulseAudioOutputService.h"

#include "platform/RuntimeException.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
const QString kDefaultSink = QStringLiteral("@DEFAULT_SINK@");
constexpr int kTimeLimitMs = 5000;
// The sound server's full level and the two-channel form's full level.
constexpr double kServerFullLevel = 65536.0;
constexpr double kFullLevel = 256.0;

std::uint32_t levelOf(std::uint32_t raw) {
    const double level = std::round(raw * kFullLevel / kServerFullLevel);
    return static_cast<std::uint32_t>(std::clamp(level, 0.0, 65535.0));
}

QString rawOf(std::uint32_t level) {
    return QString::number(static_cast<quint64>(std::llround(level * kServerFullLevel / kFullLevel)));
}
} // namespace

PulseAudioOutputService::Run PulseAudioOutputService::run(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForStarted())
        throw FunctionNotFoundException(QStringLiteral("pactl could not be started"));
    Run result;
    result.finished = process.waitForFinished(kTimeLimitMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}

QString PulseAudioOutputService::statusOf(const Run& run) {
    if (!run.finished || run.errors.contains("Connection"))
        return QStringLiteral("!run");
    if (run.errors.contains("No such entity"))
        return QStringLiteral("!dev");
    return QStringLiteral("what");
}

AudioOutputService::Result<std::uint32_t> PulseAudioOutputService::defaultOutputDevice() {
    const Run name = run({QStringLiteral("get-default-sink")});
    if (!name.succeeded())
        return {std::nullopt, statusOf(name)};
    const QByteArray sinkName = name.output.trimmed();
    if (sinkName.isEmpty())
        return {std::nullopt, QStringLiteral("!dev")};
    const Run sinks = run({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    if (!sinks.succeeded())
        return {std::nullopt, statusOf(sinks)};
    // One line per sink: index, name, driver, sample format, state; separated by tabs.
    for (const QByteArray& line : sinks.output.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 2 || fields.at(1).trimmed() != sinkName)
            continue;
        bool ok = false;
        const std::uint32_t index = fields.at(0).trimmed().toUInt(&ok);
        if (ok && index < UINT32_MAX)
            return {index + 1, {}};
    }
    return {std::nullopt, QStringLiteral("!dev")};
}

AudioOutputService::Result<std::uint32_t> PulseAudioOutputService::muteValue(std::uint32_t device) {
    if (device == 0)
        return {std::nullopt, QStringLiteral("!dev")};
    const Run mute = run({QStringLiteral("get-sink-mute"), QString::number(device - 1)});
    if (!mute.succeeded())
        return {std::nullopt, statusOf(mute)};
    const QByteArray answer = mute.output.trimmed();
    if (answer == "Mute: yes")
        return {1u, {}};
    if (answer == "Mute: no")
        return {0u, {}};
    return {std::nullopt, QStringLiteral("what")};
}

QString PulseAudioOutputService::setMuteValue(std::uint32_t device, std::uint32_t value) {
    if (device == 0)
        return QStringLiteral("!dev");
    const Run mute = run({QStringLiteral("set-sink-mute"), QString::number(device - 1),
                          value == 1 ? QStringLiteral("1") : QStringLiteral("0")});
    return mute.succeeded() ? QString() : statusOf(mute);
}

std::vector<PulseAudioOutputService::Channel> PulseAudioOutputService::defaultSinkChannels() {
    const Run volume = run({QStringLiteral("get-sink-volume"), kDefaultSink});
    if (!volume.succeeded())
        return {};
    // "Volume: front-left: 65536 / 100% / 0.00 dB,   front-right: 65536 / 100% / 0.00 dB"
    static const QRegularExpression channelPattern(QStringLiteral("([A-Za-z0-9_-]+):\\s*(\\d+)\\s*/"));
    std::vector<Channel> channels;
    const QString firstLine = QString::fromUtf8(volume.output.split('\n').constFirst());
    auto matches = channelPattern.globalMatch(firstLine);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        bool ok = false;
        const std::uint32_t raw = match.captured(2).toUInt(&ok);
        if (ok)
            channels.push_back({match.captured(1), raw});
    }
    return channels;
}

std::optional<std::int32_t> PulseAudioOutputService::volume() {
    const std::vector<Channel> channels = defaultSinkChannels();
    if (channels.empty())
        return std::nullopt;
    const auto named = [&](const QString& side) {
        const auto found = std::find_if(channels.begin(), channels.end(),
                                        [&](const Channel& channel) { return channel.name.contains(side); });
        return found != channels.end() ? found->raw : channels.front().raw;
    };
    const std::uint32_t left = levelOf(named(QStringLiteral("left")));
    const std::uint32_t right = levelOf(named(QStringLiteral("right")));
    return static_cast<std::int32_t>((right << 16) | left);
}

bool PulseAudioOutputService::setVolume(std::int32_t volume) {
    const auto word = static_cast<std::uint32_t>(volume);
    const std::uint32_t left = word & 0xFFFF;
    const std::uint32_t right = word >> 16;
    QStringList arguments{QStringLiteral("set-sink-volume"), kDefaultSink};
    if (left == right) {
        arguments << rawOf(left);
    } else {
        // pactl takes one level for all channels or exactly one per channel.
        const std::vector<Channel> channels = defaultSinkChannels();
        if (channels.empty())
            return false;
        for (const Channel& channel : channels) {
            if (channel.name.contains(QStringLiteral("left")))
                arguments << rawOf(left);
            else if (channel.name.contains(QStringLiteral("right")))
                arguments << rawOf(right);
            else
                arguments << rawOf((left + right) / 2);
        }
    }
    return run(arguments).succeeded();
}
