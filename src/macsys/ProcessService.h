#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// One running process of this user: its id and the names it goes by (its executable's file name,
// its command name, the file name of its first argument).
struct RunningProcess {
    qint64 pid = 0;
    QStringList names;
};

// The running processes of this user. A program's "creator" is its executable's name or the name
// of its desktop file (without ".desktop"), compared without regard to letter case. The real backend
// reads /proc; tests install a recording one.
class ProcessService {
public:
    virtual ~ProcessService() = default;

    // This user's processes in ascending id order; processes that can't be read are left out.
    virtual std::vector<RunningProcess> processes() = 0;
    // Brings the process's windows to the front; true when that was done.
    virtual bool bringToFront(qint64 pid) = 0;
    // Asks the process to end (SIGTERM); true when the signal was delivered.
    virtual bool terminate(qint64 pid) = 0;

    // The ids of the processes that the creator names, in ascending order.
    std::vector<qint64> processesWithCreator(const QString& creator);

    static ProcessService& current();
    // nullptr goes back to /proc.
    static void setCurrent(std::shared_ptr<ProcessService> service);
};
