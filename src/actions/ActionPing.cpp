#include "actions/ActionPing.h"

#include "actions/CommandFailureText.h"
#include "actions/ShellDoubleQuote.h"
#include "actions/ShellQuote.h"
#include "platform/TextFunctions.h"

#include <algorithm>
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
} // namespace

void ActionPing::Constructor() {
    ActionKind::Constructor();
    Parameter(kCount, std::int32_t{2});
    Parameter(kInterval, std::int32_t{1});
}

QString ActionPing::host() const {
    try {
        return Parameter(kPingURL).toString();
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
    const std::int64_t limitSeconds =
        (requests - 1) * std::int64_t{seconds > 0 ? seconds : kDefaultIntervalSeconds} + kGraceSeconds;
    command.timeoutMs =
        static_cast<int>(std::min<std::int64_t>(limitSeconds * 1000, std::numeric_limits<int>::max()));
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
