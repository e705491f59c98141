#include "actions/ActionPing.h"

#include "actions/CommandFailureText.h"
#include "actions/ShellDoubleQuote.h"
#include "actions/ShellQuote.h"
#include "platform/StoredValueBounds.h"
#include "platform/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {
const QString kPingURL = QStringLiteral("URL");
const QString kCount = QStringLiteral("PACK");
const QString kInterval = QStringLiteral("TRNG");

const QString kPing = QStringLiteral("ping");

// ping's own default interval, used when "TRNG" gives none.
constexpr std::int64_t kDefaultIntervalSeconds = 1;
// Beyond the requests themselves: resolving the host and waiting for the last answer.
constexpr std::int64_t kGraceSeconds = 20;
constexpr std::int32_t kDefaultCount = 2;
constexpr std::int32_t kDefaultInterval = 1;

// A whole number of lowest … highest: held at the nearest end, its whole part when a fraction; what
// is no number is byDefault.
StoredValueBounds::Bound sliderBound(const QString& key, std::int32_t lowest, std::int32_t highest,
                                     std::int32_t byDefault) {
    return {key, double(lowest), double(highest), true, {}, [=](double number) {
                if (std::isnan(number))
                    return Variant(byDefault);
                return Variant(static_cast<std::int32_t>(
                    std::trunc(std::clamp(number, double(lowest), double(highest)))));
            }};
}
} // namespace

void ActionPing::Constructor() {
    ActionKind::Constructor();
    Parameter(kCount, kDefaultCount);
    Parameter(kInterval, kDefaultInterval);
}

void ActionPing::XmlRead(const XmlNode& element) {
    ActionKind::XmlRead(element);
    bringRequestsIntoRange();
}

void ActionPing::propertiesList(const DictionaryPtr& dict) {
    ActionKind::propertiesList(dict);
    bringRequestsIntoRange();
}

void ActionPing::bringRequestsIntoRange() {
    if (!pActionParams)
        return;
    static const StoredValueBounds requests(
        QStringLiteral("A ping action's requests"),
        {sliderBound(kCount, kFewestRequests, kMostRequests, kDefaultCount),
         sliderBound(kInterval, kShortestInterval, kLongestInterval, kDefaultInterval)});
    requests.apply(*pActionParams);
}

QString ActionPing::host() const {
    try {
        // Spaces around a typed or stored address are no part of it.
        return Parameter(kPingURL).toString().trimmed();
    } catch (const std::exception&) {
        return {};
    }
}

std::int32_t ActionPing::count() const {
    try {
        return Parameter(kCount).toInt32();
    } catch (const std::exception&) {
        return 0;
    }
}

std::int32_t ActionPing::interval() const {
    try {
        return Parameter(kInterval).toInt32();
    } catch (const std::exception&) {
        return 0;
    }
}

bool ActionPing::IsValid() {
    // Spaces alone name no host: ping would only fail on an empty name.
    return !host().isEmpty();
}

QString ActionPing::ShellEquivalent() {
    if (!IsValid())
        return {};
    QString line = kPing + QLatin1Char(' ');
    if (count() > 0)
        line += QStringLiteral("-c ") + QString::number(count());
    if (interval() > 0)
        line += QStringLiteral(" -i ") + QString::number(interval());
    line += QLatin1Char(' ') + ShellQuote::word(host());
    // The log file between double quotes, as the path itself (not its single-quoted shell form).
    if (!LogTargetPath().isEmpty()) {
        if (const FolderItemPtr log = LogTarget())
            line += QStringLiteral(" >> ") + ShellDoubleQuote::word(log->absolutePath());
    }
    return line;
}

void ActionPing::Execute() {
    if (!IsValid()) {
        reportInvalidParameters();
        return;
    }
    const QString ping = findProgram(kPing);
    if (ping.isEmpty()) {
        reportProgramMissing(kPing);
        return;
    }
    // Without a count ping would never end by itself.
    const std::int32_t requests = std::max<std::int32_t>(count(), 1);
    const std::int32_t seconds = interval();

    ProgramCommand command;
    command.program = ping;
    command.arguments << QStringLiteral("-c") << QString::number(requests);
    if (seconds > 0)
        command.arguments << QStringLiteral("-i") << QString::number(seconds);
    command.arguments << QStringLiteral("--") << host();
    // Both factors fit 31 bits, so their product fits 64; the milliseconds may not, and a limit
    // beyond the longest wait is that wait.
    const std::int64_t limitSeconds =
        (requests - 1) * std::int64_t{seconds > 0 ? seconds : kDefaultIntervalSeconds} + kGraceSeconds;
    constexpr std::int64_t kLongestWaitMs = std::numeric_limits<int>::max();
    command.timeoutMs =
        static_cast<int>(limitSeconds > kLongestWaitMs / 1000 ? kLongestWaitMs : limitSeconds * 1000);
    const CommandResult result = runProgram(command);

    if (!LogTargetPath().isEmpty() && !result.standardOutput.isEmpty() && !appendToLog(result.standardOutput))
        reportFailure(Replace(localizedString(QStringLiteral("The log file ^0 could not be written.")),
                              QStringLiteral("^0"), LogTargetPath()));
    if (!result.succeeded()) {
        reportFailure(Replace(Replace(localizedString(QStringLiteral("The ping of ^0 failed: ^1")),
                                      QStringLiteral("^0"), QLatin1Char('"') + host() + QLatin1Char('"')),
                              QStringLiteral("^1"), CommandFailureText::detail(result)));
    }
}

QString ActionPing::ActionDescription() {
    try {
        const QString target = host();
        if (target.isEmpty())
            return {};
        return Replace(localizedString(actionName()), QStringLiteral("^0"),
                       QLatin1Char('"') + target + QLatin1Char('"'));
    } catch (const std::exception&) {
        return {};
    }
}
