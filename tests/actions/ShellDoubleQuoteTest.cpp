/*
 * Checks that ShellDoubleQuote::word wraps text in double quotes so that /bin/sh reads it back as
 * exactly that text, and how CommandFailureText::detail chooses the words for a failed command.
 */
#include "actions/ShellDoubleQuote.h"
#include "actions/CommandFailureText.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// What sh makes of the word: printf prints the one argument it becomes.
QString readBySh(const QString& word) {
    // Runs sh, waits for it to finish and returns what printf wrote.
    QProcess sh;
    sh.start("/bin/sh", {"-c", "printf '%s' " + word});
    sh.waitForFinished();
    return QString::fromUtf8(sh.readAllStandardOutput());
}

TEST(ShellDoubleQuoteTest, ShReadsBackExactlyTheText) {
    // The cases cover the empty text, $ and ${}, backticks and $( ), a trailing backslash, a
    // newline, glob and redirection signs, and non-ASCII letters.
    for (const QString text :
         {"", "plain", "two words", "a \"quoted\" word", "$HOME and ${PATH}", "`id` $(id)", "back\\slash\\",
          "it's", "line\nbreak", "*?[a] ~ & ; | < >", "wörd €"}) {
        SCOPED_TRACE(text.toStdString());
        const QString word = ShellDoubleQuote::word(text);
        EXPECT_TRUE(word.startsWith('"') && word.endsWith('"'));
        EXPECT_EQ(readBySh(word), text);
    }
}

TEST(CommandFailureTextTest, DetailPrefersWhatTheProgramSaidAndMasksTheSecret) {
    CommandResult said;
    said.started = true;
    said.exitCode = 3;
    said.standardError = "first line for pw\n  second line\n";
    said.errorMessage = "ignored";
    // Standard error wins over errorMessage: its lines are joined by one blank, the outer blanks
    // dropped and the secret replaced by four asterisks.
    EXPECT_EQ(CommandFailureText::detail(said, "pw"), "first line for **** second line");

    CommandResult notStarted;
    notStarted.errorMessage = "No such file or directory";
    EXPECT_EQ(CommandFailureText::detail(notStarted), "No such file or directory");

    CommandResult status;
    status.started = true;
    status.exitCode = 2;
    EXPECT_EQ(CommandFailureText::detail(status), "exit status 2");

    // Exit status 0 gives empty detail, even with text on standard error.
    status.exitCode = 0;
    status.standardError = "a warning";
    EXPECT_EQ(CommandFailureText::detail(status), "");
}

} // namespace
