#pragma once

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <sys/types.h>

// A shell script, in a folder of its own, that writes its process id to a file beside it and then
// runs on for a minute as that same process: a program that outlives the steps of a test. The test
// ends it; at the latest the destructor does, waiting first (up to a deadline) for the id of a
// script that has been started but has not written it yet.
class LongScript {
public:
    // How long a script that has been started may take to write its id.
    static constexpr std::chrono::milliseconds kPidDeadline{5000};

    LongScript();
    ~LongScript();
    LongScript(const LongScript&) = delete;
    LongScript& operator=(const LongScript&) = delete;

    // The script, executable by its owner.
    QString path() const;
    // The program's process id once the script has written it, waiting up to kPidDeadline for it;
    // 0 when it has not by then, that is when the script did not run.
    pid_t waitForPid() const;
    // Ends the program now if the script has written its id; the destructor then has nothing to do.
    void kill();

private:
    // The id as the file holds it now: 0 while the script has not written it.
    pid_t writtenPid() const;

    QTemporaryDir mFolder;
    bool mKilled = false;
};
