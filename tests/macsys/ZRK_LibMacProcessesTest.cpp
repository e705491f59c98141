/*
 * Tests the process helpers of ZRK_LibMacProcesses with recording process, system-event and
 * attention services made current, so each helper's requests to the system can be read back and
 * its results set in advance. ProcessByCreator and CurrentProcess return an 8-byte serial number
 * whose second 32-bit word holds the process id, and ProcessToForeground passes that id on to the
 * process service. ProcessSendSystemEvent maps four-letter ids to events. NMBounceIconInDock keeps
 * one attention request in the global nmRecPtr between calls, which TearDown clears so that no
 * request carries into the next test.
 */
#include "macsys/ZRK_LibMacProcesses.h"
#include "macsys/RecordingAttentionService.h"
#include "macsys/RecordingProcessService.h"
#include "macsys/RecordingSystemEventService.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace ZRK_LibMacProcesses;

namespace {
using Event = SystemEventService::Event;

class MacProcesses : public ::testing::Test {
protected:
    // Each service records what it is asked. SetUp installs them through setCurrent and TearDown
    // removes them again.
    std::shared_ptr<RecordingProcessService> processes = std::make_shared<RecordingProcessService>();
    std::shared_ptr<RecordingSystemEventService> events = std::make_shared<RecordingSystemEventService>();
    std::shared_ptr<RecordingAttentionService> attention = std::make_shared<RecordingAttentionService>();

    void SetUp() override {
        ProcessService::setCurrent(processes);
        SystemEventService::setCurrent(events);
        AttentionService::setCurrent(attention);
        // Each entry pairs a process id with the names it is known by. Both 340 and 780 match the
        // creator when case is ignored, which the lookup test uses to show that the lower id wins.
        processes->processList = {{120, {QStringLiteral("bash")}},
                                  {340, {QStringLiteral("rhythmbox"), QStringLiteral("rhythmbox")}},
                                  {560, {QStringLiteral("tarvex-timer")}},
                                  {780, {QStringLiteral("Rhythmbox")}}};
    }
    void TearDown() override {
        // nmRecPtr is global state kept by NMBounceIconInDock. Clearing it keeps a request held by
        // one test from reaching the next.
        nmRecPtr = nullptr;
        ProcessService::setCurrent(nullptr);
        SystemEventService::setCurrent(nullptr);
        AttentionService::setCurrent(nullptr);
    }

    // Reads the second 32-bit word of a serial number, at offset 4, where the process id sits. The
    // first word is 0 in every number these tests check.
    static std::uint32_t lowWord(const MemoryBlockPtr& psn) {
        return static_cast<std::uint32_t>(psn->int32At(4));
    }
};
} // namespace

TEST_F(MacProcesses, FirstProcessWithTheCreatorLetterCaseIgnored) {
    for (const QString& creator : {QStringLiteral("rhythmbox"), QStringLiteral("RHYTHMBOX")}) {
        const MemoryBlockPtr psn = ProcessByCreator(creator);
        ASSERT_TRUE(psn) << creator.toStdString();
        ASSERT_EQ(psn->size(), 8);
        EXPECT_EQ(psn->int32At(0), 0) << "high word";
        EXPECT_EQ(lowWord(psn), 340u) << "the first of two, by process id";
    }
}

TEST_F(MacProcesses, NoProcessWithTheCreatorIsNil) {
    EXPECT_FALSE(ProcessByCreator(QStringLiteral("hook")));
    EXPECT_FALSE(ProcessByCreator(QString()));
    EXPECT_FALSE(ProcessByCreator(QStringLiteral("rhythm"))) << "the whole name, not a part";
}

TEST_F(MacProcesses, ADesktopFileNameStandsForItsProgram) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile desktop(folder + QStringLiteral("/org.example.Player.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
    // Only the main entry's Exec line decides the program. The env prefix and its variable are
    // passed over to reach /usr/bin/tarvex-timer, which matches process 560 by file name. The
    // action's bash, which would give process 120, is not chosen.
    desktop.write(
        "[Desktop Entry]\nType=Application\nName=Player\nExec=env GDK_BACKEND=x11 /usr/bin/tarvex-timer %U\n"
        "[Desktop Action Other]\nExec=bash\n");
    desktop.close();

    // The id is given in lower case while the file name has a capital P, so the desktop id is also
    // matched with case ignored.
    const MemoryBlockPtr psn = ProcessByCreator(QStringLiteral("org.example.player"));
    ASSERT_TRUE(psn);
    EXPECT_EQ(lowWord(psn), 560u);
    QFile::remove(desktop.fileName());
}

TEST_F(MacProcesses, OnlyARealSerialNumberIsBroughtToTheFront) {
    // A null block, an empty block and an 8-byte block whose low word is 0 all give false before
    // the process service is called.
    EXPECT_FALSE(ProcessToForeground(nullptr));
    EXPECT_FALSE(ProcessToForeground(std::make_shared<MemoryBlock>(0)));
    EXPECT_FALSE(ProcessToForeground(std::make_shared<MemoryBlock>(8))) << "low word 0";
    EXPECT_TRUE(processes->broughtToFront.empty()) << "the system was not asked";

    const MemoryBlockPtr psn = ProcessByCreator(QStringLiteral("tarvex-timer"));
    EXPECT_TRUE(ProcessToForeground(psn));
    // A refused request still reaches the service, which is why 560 is recorded twice.
    processes->frontResult = false;
    EXPECT_FALSE(ProcessToForeground(psn));
    EXPECT_EQ(processes->broughtToFront, (std::vector<qint64>{560, 560}));
}

// This process is its own, never looked up by name: the listed "tarvex-timer" (a lower id) is
// another copy of the program.
TEST_F(MacProcesses, TheCurrentProcessIsThisOne) {
    const MemoryBlockPtr psn = CurrentProcess();
    ASSERT_TRUE(psn);
    ASSERT_EQ(psn->size(), 8);
    EXPECT_EQ(psn->int32At(0), 0) << "high word";
    EXPECT_EQ(lowWord(psn), static_cast<std::uint32_t>(QCoreApplication::applicationPid()));
    // The current process's own pid is handed to the service like any listed id.
    EXPECT_TRUE(ProcessToForeground(psn));
    EXPECT_EQ(processes->broughtToFront, std::vector<qint64>{QCoreApplication::applicationPid()});
}

TEST_F(MacProcesses, SystemEventsByTheirIds) {
    const std::pair<const char*, Event> cases[] = {
        {"shut", Event::ShutDown}, {"rest", Event::Restart}, {"slep", Event::Sleep}, {"rlgo", Event::LogOut}};
    for (const auto& [id, event] : cases) {
        // sent is cleared for each id, so each check sees only the event that id produced.
        events->sent.clear();
        EXPECT_TRUE(ProcessSendSystemEvent(QLatin1String(id))) << id;
        EXPECT_EQ(events->sent, std::vector<Event>{event}) << id;
    }
    events->result = false;
    EXPECT_FALSE(ProcessSendSystemEvent(QStringLiteral("shut"))) << "a request that could not be sent";
}

TEST_F(MacProcesses, EmptyOrUnknownEventIdsSendNothing) {
    // Ids must match exactly. The upper-case form, another four-letter word and the longer word
    // all give false.
    for (const char* id : {"", "SHUT", "logo", "quit", "shutdown"})
        EXPECT_FALSE(ProcessSendSystemEvent(QLatin1String(id))) << id;
    EXPECT_TRUE(events->sent.empty());
}

TEST_F(MacProcesses, SystemAddressDescriptor) {
    // A 3-byte block goes in. The call leaves an 8-byte descriptor in target, starting with the
    // type code "psn " and holding 1 as its low word.
    MemoryBlockPtr target = std::make_shared<MemoryBlock>(3);
    ASSERT_TRUE(ProcessSystemEventSignature(target));
    ASSERT_TRUE(target);
    ASSERT_EQ(target->size(), 8);
    EXPECT_EQ(target->bytes().left(4), QByteArray("psn "));
    EXPECT_EQ(lowWord(target), 1u) << "the system";
}

TEST_F(MacProcesses, RepeatedStartsHoldOneRequestThatOneStopEnds) {
    NMBounceIconInDock(true);
    ASSERT_TRUE(nmRecPtr);
    const MemoryBlockPtr request = nmRecPtr;
    // The request is a 36-byte block. The checks read the 16-bit fields at offsets 4 and 14.
    EXPECT_EQ(request->size(), 36);
    EXPECT_EQ(request->uint16At(4), 8) << "queue type";
    EXPECT_EQ(request->uint16At(14), 1) << "mark";
    // A second start while a request is held asks the attention service nothing and keeps the same
    // block.
    NMBounceIconInDock(true);
    EXPECT_EQ(nmRecPtr, request);
    EXPECT_EQ(attention->starts, 1);

    NMBounceIconInDock(false);
    EXPECT_FALSE(nmRecPtr);
    EXPECT_EQ(attention->stops, 1);
}

TEST_F(MacProcesses, StopWithoutARequestDoesNothing) {
    NMBounceIconInDock(false);
    EXPECT_EQ(attention->stops, 0);
    EXPECT_FALSE(nmRecPtr);
}

TEST_F(MacProcesses, AFailedStopKeepsTheRequestForTheNextStop) {
    NMBounceIconInDock(true);
    attention->stopResult = false;
    // With the stop refused, the request stays held so that the next stop can retry it. This is
    // why stops counts both attempts.
    NMBounceIconInDock(false);
    EXPECT_TRUE(nmRecPtr);
    attention->stopResult = true;
    NMBounceIconInDock(false);
    EXPECT_FALSE(nmRecPtr);
    EXPECT_EQ(attention->stops, 2);
}

TEST_F(MacProcesses, AFailedStartHoldsNothingAndTheNextStartTriesAgain) {
    attention->startResult = false;
    // A refused start leaves nmRecPtr empty, so the next start is not taken for a repeat.
    NMBounceIconInDock(true);
    EXPECT_FALSE(nmRecPtr);
    attention->startResult = true;
    NMBounceIconInDock(true);
    EXPECT_TRUE(nmRecPtr);
    EXPECT_EQ(attention->starts, 2);
}
