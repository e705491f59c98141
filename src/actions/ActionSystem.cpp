#include "actions/ActionSystem.h"

#include "macsys/ZRK_LibMacProcesses.h"

#include <array>
#include <exception>

namespace {
const QString kSystemCode = QStringLiteral("SYST");

// The system event of each power code, from 1 on.
const std::array<QString, 4> kEventIds = {QStringLiteral("shut"), QStringLiteral("rest"),
                                          QStringLiteral("slep"), QStringLiteral("rlgo")};

bool isPowerCode(std::int32_t code) {
    return code >= 1 && code <= static_cast<std::int32_t>(kEventIds.size());
}
} // namespace

void ActionSystem::Constructor() {
    ActionKind::Constructor();
    pActionParams->setValue(kSystemCode, systemActionType());
}

bool ActionSystem::IsValid() {
    try {
        return pActionParams && isPowerCode(pActionParams->value(kSystemCode).toInt32());
    } catch (const std::exception&) {
        return false;
    }
}

void ActionSystem::Execute() {
    if (!IsValid()) {
        reportInvalidParameters();
        return;
    }
    const std::int32_t code = pActionParams->value(kSystemCode).toInt32();
    // Whether the system takes the request is not followed up: a refusal simply has no effect.
    ZRK_LibMacProcesses::ProcessSendSystemEvent(kEventIds.at(static_cast<std::size_t>(code - 1)));
}
