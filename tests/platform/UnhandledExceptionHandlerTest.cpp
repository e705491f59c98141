/*
 * Verifies that RunGuarded catches anything the callable throws and passes a code and a message to
 * the current unhandled-exception handler. SetUp installs a recording handler and TearDown removes
 * it. The tests compare the recorded "code|message" reports, check that a handler which throws
 * does not escape the guard, and check that with no handler installed the report appears as a
 * dialog message.
 */
#include "platform/UnhandledExceptionHandler.h"
#include "platform/RuntimeException.h"
#include "support/TestEnvironment.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Joins each code and message with a bar, so a whole run can be compared against one list.
class RecordingExceptionHandler final : public UnhandledExceptionHandler {
public:
    void handleException(std::int32_t code, const QString& message) override {
        reports.append(QStringLiteral("%1|%2").arg(code).arg(message));
    }
    QStringList reports;
};

class UnhandledExceptionHandlerTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        UnhandledExceptionHandler::setCurrent(handler);
    }
    // Clears the handler so later tests get the default behaviour, which shows a dialog.
    void TearDown() override { UnhandledExceptionHandler::setCurrent(nullptr); }
    // The fixture holds its own pointer to the handler, so its reports can still be read after the
    // guard returns.
    std::shared_ptr<RecordingExceptionHandler> handler = std::make_shared<RecordingExceptionHandler>();
};

TEST_F(UnhandledExceptionHandlerTest, GuardHandsEveryKindOfExceptionToTheHandler) {
    RunGuarded([] { throw RuntimeException("disk full", -34); });
    RunGuarded([] { throw NilObjectException(); });
    RunGuarded([] { throw std::runtime_error("plain"); });
    RunGuarded([] { throw 42; });
    bool ran = false;
    RunGuarded([&] { ran = true; });
    EXPECT_TRUE(ran);
    // Only RuntimeException carries its own code. The nil-object, standard and non-exception
    // throws all report 0, with their text or fixed wording as the message. The call that threw
    // nothing added no report.
    EXPECT_EQ(handler->reports,
              QStringList({"-34|disk full", "0|Nil object", "0|plain", "0|Unknown exception"}));
}

TEST_F(UnhandledExceptionHandlerTest, AFailingHandlerDoesNotEscapeTheGuard) {
    class ThrowingHandler final : public UnhandledExceptionHandler {
    public:
        void handleException(std::int32_t, const QString&) override { throw std::logic_error("broken"); }
    };
    UnhandledExceptionHandler::setCurrent(std::make_shared<ThrowingHandler>());
    // The exception thrown inside the handler itself is also caught by the guard.
    EXPECT_NO_THROW(RunGuarded([] { throw std::runtime_error("first"); }));
}

TEST_F(UnhandledExceptionHandlerTest, DefaultHandlerShowsTheLogLine) {
    UnhandledExceptionHandler::setCurrent(nullptr);
    RunGuarded([] { throw RuntimeException("bad value", 7); });
    ASSERT_EQ(dialogs().messages.size(), 1u);
    // The default handler shows one dialog: a fixed prefix followed by
    // "Code=<code>;Message=<text>".
    EXPECT_EQ(dialogs().messages[0].message, "Tarvex Timer: Code=7;Message=bad value");
}

} // namespace
