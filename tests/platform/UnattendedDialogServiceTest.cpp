// While nobody is there to answer, no dialog waits: each message goes to the system log.
#include "platform/DialogService.h"
#include "support/SystemLogCapture.h"
#include "support/TestEnvironment.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// Switches the dialog service back to attended after every test, so an unattended run cannot carry
// over into later tests.
class UnattendedDialogServiceTest : public DialogFixture {
protected:
    void TearDown() override { DialogService::setUnattended(false); }
    // Captures the lines written to the system log for as long as the fixture lives.
    SystemLogCapture systemLog;
    // A reference into systemLog, so it must be declared after systemLog, because members are
    // initialized in declaration order.
    QStringList& logged = systemLog.lines;
};

TEST_F(UnattendedDialogServiceTest, MessagesGoToTheSystemLogAndQuestionsAreCancelled) {
    DialogService::setUnattended(true);
    struct Case {
        const char* what;
        DialogService::Message message;
        DialogService::Button answer;
    };
    DialogService::Message error;
    error.icon = DialogService::Stop;
    error.message = "An error of type -50 has occurred";
    error.explanation = "The contents of “/x/TimerInfo.tmr”\ncould not be copied.";
    DialogService::Message question;
    question.message = "Quit now?";
    question.cancelVisible = true;
    DialogService::Message choice;
    choice.message = "Keep or discard?";
    choice.alternateVisible = true;
    // An error offering only the default button is answered with Action. Any message that shows
    // Cancel or an alternate button is answered with Cancel.
    const Case cases[] = {{"an error", error, DialogService::Button::Action},
                          {"a question with Cancel", question, DialogService::Button::Cancel},
                          {"a choice of two", choice, DialogService::Button::Cancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the size check counts only the entry for this message.
        logged.clear();
        EXPECT_EQ(DialogService::current().showMessage(c.message), c.answer);
        ASSERT_EQ(logged.size(), 1);
        // The log entry must contain the message's main text.
        EXPECT_TRUE(logged.front().contains(c.message.message));
    }
    // The explanation is on the same line.
    logged.clear();
    DialogService::current().showMessage(error);
    // The expected entry is a fixed prefix, then the message, a space, and the explanation with
    // its line break turned into a space.
    EXPECT_EQ(logged, QStringList{"Tarvex Timer (nobody to answer): An error of type -50 has occurred The "
                                  "contents of “/x/TimerInfo.tmr” could not be copied."});
    // The file, color and print choosers all come back as cancelled: a null file, no color, and
    // false from the print dialog.
    EXPECT_EQ(DialogService::current().chooseFileToOpen({}), nullptr);
    EXPECT_EQ(DialogService::current().chooseFileToSave({}), nullptr);
    EXPECT_FALSE(DialogService::current().chooseColor({}).has_value());
    QPrinter printer;
    EXPECT_FALSE(DialogService::current().runPrintDialog(printer, nullptr));
    // The installed service was never asked.
    EXPECT_TRUE(dialogs().messages.empty());

    // Once unattended is off, messages go through the installed test service again, which records
    // this one.
    DialogService::setUnattended(false);
    MsgBox("back to the installed service");
    EXPECT_EQ(dialogs().messages.size(), 1u);
}

} // namespace
