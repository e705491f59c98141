#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// A PulseAudio server of the test's own: one null output and nothing else, its socket, runtime and
// state files in a temporary folder, no session or system bus, so that nothing of it reaches the
// machine's sound. Ended by its process id when the object goes; it can be ended and started again
// on the same socket, and stopped (it then accepts clients but answers nothing) and let go on.
class PrivatePulseServer {
public:
    PrivatePulseServer();
    ~PrivatePulseServer();
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    // Starts the server and waits until it takes clients; false, with problem() saying why, when it
    // is not installed or does not start.
    bool start();
    // Ends the server (SIGTERM by its pid) and waits until it has gone.
    void end();
    // SIGSTOP / SIGCONT: a server that hangs, and one that goes on. freeze() returns once every
    // thread of the server has stopped; false when it could not be stopped in time.
    [[nodiscard]] bool freeze();
    void thaw();

    // The address for PULSE_SERVER.
    QByteArray address() const;
    const QString& problem() const { return mProblem; }

    // Runs pactl against this server: its standard output, or nullopt with problem() saying why.
    std::optional<QString> pactl(const QStringList& arguments);

private:
    QTemporaryDir mFolder;
    QProcess mServer;
    QString mProblem;
    bool mFrozen = false;
};
