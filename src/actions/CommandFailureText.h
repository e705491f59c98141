#pragma once

#include "actions/CommandRunner.h"

#include <QString>

// What went wrong in a run of another program, in one line for a failure report: what the program
// said on its error output, else why the run failed, else its exit status.
namespace CommandFailureText {
// "" for a run that succeeded. Every occurrence of secret (when not empty) is masked, so that a
// program that echoes a password never brings it into a report.
QString detail(const CommandResult& result, const QString& secret = {});
// text with every occurrence of secret (when not empty) replaced by the mask.
QString masked(const QString& text, const QString& secret);
// What stands in for a password in every text that is shown.
inline constexpr char kPasswordMask[] = "****";
} // namespace CommandFailureText
