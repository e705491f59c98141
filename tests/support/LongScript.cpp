/*
 * Writes the script into its temporary folder on construction and reads its process id back from
 * the pid file beside it. waitForPid polls writtenPid until the deadline. kill and the destructor
 * send SIGKILL to that id, and mKilled stops the destructor from waiting and signalling again.
 */
#include "support/LongScript.h"

#include <QFile>
#include <QTest>
#include <csignal>

namespace {
const QString kScriptName = QStringLiteral("long.sh");
const QString kPidName = QStringLiteral("script.pid");
} // namespace

LongScript::LongScript() {
    QFile script(path());
    // If the file cannot be created there is no script, so a later waitForPid returns 0 after the
    // deadline.
    if (!script.open(QIODevice::WriteOnly))
        return;
    // The id goes in under another name first, so that a reader never sees the file half written.
    const QString pidFile = mFolder.filePath(kPidName);
    script.write(QStringLiteral("#!/bin/sh\necho $$ > '%1.new'\nmv '%1.new' '%1'\nexec sleep 60\n")
                     .arg(pidFile)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

LongScript::~LongScript() {
    if (!mKilled) {
        if (const pid_t pid = waitForPid(); pid > 0)
            ::kill(pid, SIGKILL);
    }
}

QString LongScript::path() const {
    return mFolder.filePath(kScriptName);
}

pid_t LongScript::waitForPid() const {
    pid_t pid = 0;
    (void)QTest::qWaitFor([&] { return (pid = writtenPid()) > 0; }, kPidDeadline.count());
    return pid;
}

void LongScript::kill() {
    if (const pid_t pid = writtenPid(); pid > 0) {
        ::kill(pid, SIGKILL);
        mKilled = true;
    }
}

pid_t LongScript::writtenPid() const {
    QFile file(mFolder.filePath(kPidName));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // toLongLong yields 0 for text that is not a number, which counts as not written yet.
    return static_cast<pid_t>(file.readAll().trimmed().toLongLong());
}
