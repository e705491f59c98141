/*
 * Builds and reads the 8-byte process serial number blocks (high word at byte 0, low word holding
 * the process id at byte 4) and passes requests on to ProcessService, SystemEventService and
 * AttentionService. ProcessByCreator and CurrentProcess make such blocks, and ProcessToForeground
 * takes one apart again into a 64-bit id. ProcessSendSystemEvent maps the four-letter event ids to
 * the service's events. NMBounceIconInDock uses nmRecPtr as its record of whether an attention
 * request is installed, so that starts and stops pair up.
 */
#include "macsys/ZRK_LibMacProcesses.h"

#include "macsys/AttentionService.h"
#include "macsys/ProcessService.h"
#include "macsys/SystemEventService.h"
#include "platform/RuntimeException.h"

#include <QCoreApplication>
#include <optional>

namespace ZRK_LibMacProcesses {
// Non-nil exactly while an attention request is held; within this file only NMBounceIconInDock
// sets or clears it.
MemoryBlockPtr nmRecPtr;

namespace {
constexpr qsizetype kSerialNumberSize = 8;
constexpr std::uint32_t kSystemProcess = 1;

// Both words are stored as signed 32-bit values and cast back in ProcessToForeground, so an id
// above 0x7FFFFFFF comes back bit for bit.
MemoryBlockPtr serialNumber(std::uint32_t high, std::uint32_t low) {
    auto psn = std::make_shared<MemoryBlock>(kSerialNumberSize);
    psn->setInt32At(0, static_cast<std::int32_t>(high));
    psn->setInt32At(4, static_cast<std::int32_t>(low));
    return psn;
}

std::optional<SystemEventService::Event> eventOf(const QString& eventID) {
    if (eventID == QStringLiteral("shut"))
        return SystemEventService::Event::ShutDown;
    if (eventID == QStringLiteral("rest"))
        return SystemEventService::Event::Restart;
    if (eventID == QStringLiteral("slep"))
        return SystemEventService::Event::Sleep;
    if (eventID == QStringLiteral("rlgo"))
        return SystemEventService::Event::LogOut;
    return std::nullopt;
}
} // namespace

MemoryBlockPtr ProcessByCreator(const QString& creator) {
    const std::vector<qint64> found = ProcessService::current().processesWithCreator(creator);
    if (found.empty())
        return nullptr;
    // Only the first id the service returns is used, truncated to 32 bits in the low word with a
    // high word of 0.
    return serialNumber(0, static_cast<std::uint32_t>(found.front()));
}

MemoryBlockPtr CurrentProcess() {
    return serialNumber(0, static_cast<std::uint32_t>(QCoreApplication::applicationPid()));
}

bool ProcessToForeground(const MemoryBlockPtr& psn) {
    if (!psn || psn->size() < kSerialNumberSize)
        return false;
    const auto high = static_cast<std::uint32_t>(psn->int32At(0));
    const auto low = static_cast<std::uint32_t>(psn->int32At(4));
    // A low word of 0 names no process, so the service is not asked at all.
    if (low == 0)
        return false;
    // Rebuilds the 64-bit id from the two words: high 0 and low 4242 give 4242.
    return ProcessService::current().bringToFront((static_cast<qint64>(high) << 32) | low);
}

bool ProcessSystemEventSignature(MemoryBlockPtr& target) {
    target = std::make_shared<MemoryBlock>(kSerialNumberSize);
    const QByteArray type("psn ");
    // The four type bytes fill bytes 0 to 3, and the system's low word 1 goes into bytes 4 to 7;
    // this routine never returns false.
    for (qsizetype i = 0; i < type.size(); ++i)
        target->setByteAt(i, static_cast<std::uint8_t>(type.at(i)));
    target->setInt32At(4, static_cast<std::int32_t>(kSystemProcess));
    return true;
}

bool ProcessSendSystemEvent(const QString& eventID) {
    if (eventID.isEmpty())
        return false;
    MemoryBlockPtr target;
    if (!ProcessSystemEventSignature(target))
        return false;
    // Only the four events that the system carries out exist; any other id has no receiver.
    const std::optional<SystemEventService::Event> event = eventOf(eventID);
    if (!event)
        return false;
    return SystemEventService::current().send(*event);
}

void NMBounceIconInDock(bool on) {
    try {
        // Stops only when a request is held; when the stop fails, nmRecPtr stays set so the next
        // stop tries again.
        if (!on && nmRecPtr) {
            if (AttentionService::current().stop())
                nmRecPtr = nullptr;
        } else if (on && !nmRecPtr) {
            // The record is stored in nmRecPtr before start is called, and cleared again when
            // start fails, so repeated starts do nothing while a request is held.
            auto request = std::make_shared<MemoryBlock>(36);
            request->setUInt16At(4, 8);  // the notification queue
            request->setUInt16At(14, 1); // mark the application
            nmRecPtr = request;
            if (!AttentionService::current().start())
                nmRecPtr = nullptr;
        }
    } catch (const RuntimeException&) {
        // Without the desktop's attention service nothing is shown and nothing is reported.
        if (on)
            nmRecPtr = nullptr;
    }
}
} // namespace ZRK_LibMacProcesses
