/*
 * Tests CarbonEvent's four-character codes and typed parameters, and the single application event
 * target that dispatches events to installed C-style handlers. Parameters are stored on the event
 * and read back with GetEventParameter, which returns a status instead of throwing. String
 * parameters are reference-counted CF objects that the event releases when it ends. Handlers
 * registered for a matching class and kind are tried newest first until one answers something
 * other than eventNotHandledErr. Posted events arrive only when the Qt event loop runs, and an
 * exception from a handler goes to the current UnhandledExceptionHandler.
 */
#include "platform/CarbonEvent.h"
#include "platform/ApplicationEventTarget.h"
#include "platform/CoreFoundation.h"
#include "platform/RuntimeException.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QCoreApplication>
#include <cstring>
#include <gtest/gtest.h>

namespace {
// Parameter type codes passed to the readers: boolean, CF string and command record.
const std::uint32_t kBool = FourCharCode("bool");
const std::uint32_t kString = FourCharCode("cfst");
const std::uint32_t kCommand = FourCharCode("hcmd");

// Collects the code and message of each reported exception, so a test can check that a throwing
// handler was caught and reported.
class RecordingExceptions final : public UnhandledExceptionHandler {
public:
    void handleException(std::int32_t code, const QString& message) override {
        messages << QStringLiteral("%1 %2").arg(code).arg(message);
    }
    QStringList messages;
};

// The handlers installed by a test and what they saw.
struct Seen {
    // Static so that the plain function handlers, which receive no object, can record into it;
    // tests clear it before each send.
    static inline QStringList calls;
    // Returned by firstHandler, so a test can make it either handle an event or pass it on.
    static inline std::int32_t firstAnswer = eventNotHandledErr;
};

// Handlers receive the target, the event and the user data. The event pointer is the CarbonEvent
// being sent, and userData is the pointer given at install, read here as an int.
std::int32_t firstHandler(void*, void* event, void* userData) {
    Seen::calls << QStringLiteral("first %1 %2")
                       .arg(static_cast<CarbonEvent*>(event)->GetEventKind())
                       .arg(*static_cast<int*>(userData));
    return Seen::firstAnswer;
}

std::int32_t secondHandler(void*, void* event, void*) {
    Seen::calls << QStringLiteral("second %1").arg(static_cast<CarbonEvent*>(event)->GetEventKind());
    return eventNotHandledErr;
}

// The code -5 reaches the exception handler with the message, giving the report "-5 handler
// failed".
std::int32_t throwingHandler(void*, void*, void*) {
    throw RuntimeException(QStringLiteral("handler failed"), -5);
}
} // namespace

// The first character goes into the highest byte. A code shorter than four characters is padded
// with 0x20 in the low bytes, so "ab" gives 0x61622020.
TEST(CarbonEventCodes, FourCharactersMakeOneNumberFirstCharacterHighest) {
    EXPECT_EQ(FourCharCode("Sprk"), 0x5370726Bu);
    EXPECT_EQ(FourCharCode("sQAP"), 0x73514150u);
    EXPECT_EQ(FourCharCode("ab"), 0x61622020u);
}

TEST(CarbonEventParameters, ReadersGetTheStoredBytesOrAStatus) {
    CarbonEvent event(FourCharCode("Sprk"), 1);
    event.setBooleanParameter(FourCharCode("sNew"), true);
    event.setStringParameter(FourCharCode("sVrs"), QStringLiteral("2.0.1"));
    event.setCommandParameter(FourCharCode("sQAP"));

    std::uint32_t flag = 0;
    EXPECT_EQ(event.GetEventParameter(FourCharCode("sNew"), kBool, &flag, sizeof flag), noErr);
    EXPECT_EQ(flag & 1, 1u);

    // The reader gets the CFTypeRef the event holds; the read passes no reference of its own to
    // the reader.
    CFTypeRef version = 0;
    ASSERT_EQ(event.GetEventParameter(FourCharCode("sVrs"), kString, &version, sizeof version), noErr);
    EXPECT_EQ(CFStringGetQString(version), "2.0.1");
    // A reader keeps the string beyond the event by retaining it.
    CFRetain(version);

    // The command record is read into 14 bytes, with the command code at byte offset 4.
    unsigned char record[14] = {};
    ASSERT_EQ(event.GetEventParameter(FourCharCode("----"), kCommand, record, sizeof record), noErr);
    std::uint32_t command = 0;
    std::memcpy(&command, record + 4, sizeof command);
    EXPECT_EQ(command, FourCharCode("sQAP"));

    // Failures come back as statuses: an absent name, a type that does not match the stored one,
    // and a null output buffer each give their own code.
    EXPECT_EQ(event.GetEventParameter(FourCharCode("none"), kBool, &flag, sizeof flag),
              eventParameterNotFoundErr);
    EXPECT_EQ(event.GetEventParameter(FourCharCode("sVrs"), kBool, &flag, sizeof flag), errAECoercionFail);
    EXPECT_EQ(event.GetEventParameter(FourCharCode("sNew"), kBool, nullptr, 4), paramErr);

    // The event gives its own reference up when it ends; the retained one lives on.
    { CarbonEvent copy = event; }
    // The copy going out of scope released only its own reference, leaving two: the original
    // event's and the one retained above.
    EXPECT_EQ(CFStringGetQString(version), "2.0.1");
    EXPECT_EQ(CFGetRetainCount(version), 2);
    const CFTypeRef kept = version;
    {
        // Moving hands over the event's reference, and the read in between takes none, so after
        // this block only the retained reference keeps the string alive until the release below.
        CarbonEvent ending = std::move(event);
        CFTypeRef again = 0;
        ending.GetEventParameter(FourCharCode("sVrs"), kString, &again, sizeof again);
    }
    EXPECT_EQ(CFStringGetQString(kept), "2.0.1");
    CFRelease(kept);
}

// application() creates one target, parented to the QCoreApplication and named so findChild finds
// it. Installing with a null handler or an empty list of event types is refused with paramErr.
TEST(ApplicationEventTargetTest, OneTargetUnderTheApplicationFoundByItsName) {
    ApplicationEventTarget* const target = ApplicationEventTarget::application();
    ASSERT_TRUE(target);
    EXPECT_EQ(target, ApplicationEventTarget::application());
    EXPECT_EQ(target->parent(), QCoreApplication::instance());
    EXPECT_EQ(QCoreApplication::instance()->findChild<QObject*>("tarvex-application-event-target"), target);
    EXPECT_EQ(target->InstallEventHandler(nullptr, {{1, 1}}, nullptr), paramErr);
    EXPECT_EQ(target->InstallEventHandler(&secondHandler, {}, nullptr), paramErr);
}

// secondHandler is installed first, for kinds 1 and 2, and firstHandler later, for kind 1 only.
// Kind 1 therefore reaches firstHandler first and reaches secondHandler only when firstHandler
// answers eventNotHandledErr. A handled event stops there, and the handler's status becomes the
// send's result.
TEST(ApplicationEventTargetTest, TheLatestHandlerComesFirstAndNotHandledPassesOn) {
    ApplicationEventTarget& target = *ApplicationEventTarget::application();
    int data = 7;
    const std::uint32_t sprk = FourCharCode("Sprk");
    ASSERT_EQ(target.InstallEventHandler(&secondHandler, {{sprk, 1}, {sprk, 2}}, nullptr), noErr);
    ASSERT_EQ(target.InstallEventHandler(&firstHandler, {{sprk, 1}}, &data), noErr);
    Seen::calls.clear();

    Seen::firstAnswer = noErr;
    CarbonEvent kindOne(sprk, 1);
    EXPECT_EQ(target.SendEventToEventTarget(kindOne), noErr);
    EXPECT_EQ(Seen::calls, QStringList{"first 1 7"});

    Seen::calls.clear();
    Seen::firstAnswer = eventNotHandledErr;
    EXPECT_EQ(target.SendEventToEventTarget(kindOne), eventNotHandledErr);
    EXPECT_EQ(Seen::calls, (QStringList{"first 1 7", "second 1"}));

    Seen::calls.clear();
    CarbonEvent kindTwo(sprk, 2);
    EXPECT_EQ(target.SendEventToEventTarget(kindTwo), eventNotHandledErr);
    EXPECT_EQ(Seen::calls, QStringList{"second 2"});

    Seen::calls.clear();
    // An event of another class matches no registration, so no handler runs.
    CarbonEvent otherClass(FourCharCode("cmds"), 1);
    EXPECT_EQ(target.SendEventToEventTarget(otherClass), eventNotHandledErr);
    EXPECT_TRUE(Seen::calls.isEmpty());

    // The target is shared across tests, so each test removes the handlers it added.
    target.RemoveEventHandler(&firstHandler);
    target.RemoveEventHandler(&secondHandler);
    EXPECT_EQ(target.SendEventToEventTarget(kindOne), eventNotHandledErr);
    EXPECT_TRUE(Seen::calls.isEmpty());
}

TEST(ApplicationEventTargetTest, PostedEventsArriveOnTheEventLoopWithTheirParametersAndGuarded) {
    ApplicationEventTarget& target = *ApplicationEventTarget::application();
    auto exceptions = std::make_shared<RecordingExceptions>();
    UnhandledExceptionHandler::setCurrent(exceptions);
    // Static so that the capture-free lambda, which converts to a plain function pointer for
    // installation, can still reach it.
    static QStringList received;
    received.clear();
    const auto reader = [](void*, void* event, void*) -> std::int32_t {
        const auto& carbon = *static_cast<CarbonEvent*>(event);
        std::uint32_t flag = 0;
        CFTypeRef version = 0;
        unsigned char record[14] = {};
        const std::int32_t flagStatus = carbon.GetEventParameter(FourCharCode("sNew"), kBool, &flag, 4);
        const std::int32_t versionStatus =
            carbon.GetEventParameter(FourCharCode("sVrs"), kString, &version, 4);
        const std::int32_t commandStatus =
            carbon.GetEventParameter(FourCharCode("----"), kCommand, record, 14);
        std::uint32_t command = 0;
        std::memcpy(&command, record + 4, 4);
        received << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(flagStatus)
                        .arg(flag & 1)
                        .arg(versionStatus == noErr ? CFStringGetQString(version)
                                                    : QString::number(versionStatus))
                        .arg(commandStatus)
                        .arg(command == FourCharCode("sQAP"));
        return noErr;
    };
    ASSERT_EQ(target.InstallEventHandler(reader, {{FourCharCode("Sprk"), 1}}, nullptr), noErr);
    ASSERT_EQ(target.InstallEventHandler(&throwingHandler, {{FourCharCode("Sprk"), 9}}, nullptr), noErr);

    // The command record is posted as a map of type and raw data, with the command code placed at
    // offset 4, where the reader looks for it.
    QByteArray record(14, '\0');
    const std::uint32_t sqap = FourCharCode("sQAP");
    std::memcpy(record.data() + 4, &sqap, 4);
    target.postEvent("Sprk", 1,
                     {{"sNew", true},
                      {"sVrs", QStringLiteral("3.1")},
                      {"----", QVariantMap{{"type", "hcmd"}, {"data", record}}}});
    // This event has no parameters, so its reader sees the same failing status for every read and
    // leaves flag and command at zero; the kind 9 event goes to the throwing handler.
    target.postEvent("Sprk", 1, {});
    target.postEvent("Sprk", 9, {});
    // Posting only queues the events; nothing is delivered until processEvents runs the loop.
    EXPECT_TRUE(received.isEmpty());
    QCoreApplication::processEvents();
    // The first entry reads flag status 0, flag 1, version 3.1, command status 0 and command
    // matched. The thrown error is reported to the handler rather than escaping the loop.
    EXPECT_EQ(received, (QStringList{"0 1 3.1 0 1", "-9870 0 -9870 -9870 0"}));
    EXPECT_EQ(exceptions->messages, QStringList{"-5 handler failed"});

    target.RemoveEventHandler(reader);
    target.RemoveEventHandler(&throwingHandler);
    UnhandledExceptionHandler::setCurrent(nullptr);
}
