/*
 * Runs a pulseaudio child process whose files, socket and environment stay inside one temporary
 * folder. start() builds that environment, launches the server with a single null sink and the
 * native protocol on the folder's socket, and reads the merged output until the server reports
 * that startup is complete. end() signals by pid, escalating from SIGTERM to SIGKILL. freeze() and
 * thaw() stop and resume the process, and mFrozen tells end() to resume it first. pactl() runs the
 * command-line client against this server through PULSE_SERVER.
 */
#include "macsys/PrivatePulseServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <csignal>

namespace {
constexpr int kStartLimitMs = 10000;
constexpr int kCommandLimitMs = 10000;

// Whether every thread of the process has come to a halt: a stop signal takes hold only when each
// thread is next scheduled, and until then the server may still answer.
bool allThreadsStopped(qint64 pid) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // No task entries means the process is gone or /proc could not be read; that is not counted as
    // stopped.
    if (threads.isEmpty())
        return false;
    for (const QString& thread : threads) {
        QFile stat(tasks.filePath(thread + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "pid (name) state …": the name may hold spaces and parentheses, the state follows the last ')'.
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        // Any thread whose state is not 'T', or whose line is too short, makes the answer false,
        // and qWaitFor polls again.
        if (end < 0 || end + 2 >= line.size() || line[end + 2] != 'T')
            return false;
    }
    return true;
}
} // namespace

PrivatePulseServer::PrivatePulseServer()
    : mFolder(QDir::tempPath() + QStringLiteral("/tarvex-pulse-XXXXXX")) {
    // The server logs to stderr, and the startup message is read with readAll(), which only sees
    // the merged channel.
    mServer.setProcessChannelMode(QProcess::MergedChannels);
}

PrivatePulseServer::~PrivatePulseServer() {
    end();
}

QByteArray PrivatePulseServer::address() const {
    // The address depends only on the folder, so a server started again after end() listens on the
    // same socket.
    return "unix:" + QFile::encodeName(mFolder.filePath(QStringLiteral("native")));
}

bool PrivatePulseServer::start() {
    mProblem.clear();
    if (!mFolder.isValid()) {
        mProblem = QStringLiteral("no temporary folder for the sound server");
        return false;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty()) {
        mProblem = QStringLiteral("pulseaudio is not installed (scripts/setup-debian.sh installs it)");
        return false;
    }
    const QDir folder(mFolder.path());
    for (const char* name : {"runtime", "state", "config"})
        folder.mkpath(QLatin1String(name));
    // The runtime folder is made owner-only (0700).
    QFile::setPermissions(mFolder.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Everything the server keeps or looks for lies in the folder; no bus leads to the desktop or
    // the system (no session registration, no realtime request).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables are removed so the server cannot be pointed at the desktop, another sound
    // server or a display.
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "PULSE_SERVER",
                             "PULSE_SINK", "PULSE_SOURCE", "PULSE_COOKIE"})
        environment.remove(QLatin1String(name));
    // The system bus is pointed at a socket path in the folder that is never created, so any
    // attempt to reach it fails.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + mFolder.filePath(QStringLiteral("no-system-bus")));
    environment.insert(QStringLiteral("HOME"), mFolder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), mFolder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), mFolder.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"),
                       mFolder.filePath(QStringLiteral("runtime/pulse")));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), mFolder.filePath(QStringLiteral("state")));
    mServer.setProcessEnvironment(environment);
    // -n: none of the machine's start-up script (no sound cards, no bus modules); as root the server
    // warns and runs as a per-user server all the same.
    mServer.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                            QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=false"),
                            QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--realtime=no"),
                            QStringLiteral("--high-priority=no"), QStringLiteral("--log-target=stderr"),
                            QStringLiteral("--log-level=info"), QStringLiteral("--load=module-null-sink"),
                            QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                                mFolder.filePath(QStringLiteral("native"))});
    if (!mServer.waitForStarted(kStartLimitMs)) {
        mProblem = QStringLiteral("pulseaudio did not start: ") + mServer.errorString();
        return false;
    }
    // The server says when it takes clients.
    QByteArray said;
    // One deadline covers the whole wait, so the 10 s limit holds however many reads it takes.
    const QDeadlineTimer deadline(kStartLimitMs);
    // Output is accumulated across reads, so the startup message is still found when it arrives
    // split over two reads.
    while (!said.contains("Daemon startup complete")) {
        // The wait gives up if the server exits, the deadline passes, or no output comes within
        // the remaining time. It then keeps the last 600 bytes of output as the problem and ends
        // the server.
        if (mServer.state() != QProcess::Running || deadline.hasExpired() ||
            !mServer.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            said += mServer.readAll();
            mProblem =
                QStringLiteral("pulseaudio did not come up: ") + QString::fromLocal8Bit(said.right(600));
            end();
            return false;
        }
        said += mServer.readAll();
    }
    return true;
}

void PrivatePulseServer::end() {
    if (mServer.state() == QProcess::NotRunning)
        return;
    const auto pid = static_cast<pid_t>(mServer.processId());
    // A stopped process does not act on SIGTERM, so it is resumed first; otherwise end() would
    // always wait out the 10 s and fall back to SIGKILL.
    if (mFrozen)
        thaw();
    ::kill(pid, SIGTERM);
    // If the server is still there after 10 s, SIGKILL follows, and the wait after it has no
    // limit.
    if (!mServer.waitForFinished(kCommandLimitMs)) {
        ::kill(pid, SIGKILL);
        mServer.waitForFinished();
    }
}

bool PrivatePulseServer::freeze() {
    if (mServer.state() != QProcess::Running || ::kill(static_cast<pid_t>(mServer.processId()), SIGSTOP) != 0)
        return false;
    // The flag is set as soon as the signal is sent, even if the wait below times out, so thaw()
    // and end() still resume the process.
    mFrozen = true;
    const qint64 pid = mServer.processId();
    // qWaitFor keeps processing events while it polls /proc, for up to 10 s.
    return QTest::qWaitFor([pid] { return allThreadsStopped(pid); }, kCommandLimitMs);
}

void PrivatePulseServer::thaw() {
    // The flag is cleared only when SIGCONT was actually delivered, so a failed thaw can be
    // retried.
    if (mFrozen && ::kill(static_cast<pid_t>(mServer.processId()), SIGCONT) == 0)
        mFrozen = false;
}

std::optional<QString> PrivatePulseServer::pactl(const QStringList& arguments) {
    QProcess command;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // PULSE_SERVER replaces any inherited value, so pactl never reaches a different server.
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(address()));
    command.setProcessEnvironment(environment);
    command.start(QStringLiteral("pactl"), arguments);
    // A timeout, a crash or a non-zero exit each count as failure, and the problem then holds the
    // error text and stderr.
    if (!command.waitForFinished(kCommandLimitMs) || command.exitStatus() != QProcess::NormalExit ||
        command.exitCode() != 0) {
        mProblem = QStringLiteral("pactl %1 failed: %2%3")
                       .arg(arguments.join(QLatin1Char(' ')), command.errorString(),
                            QString::fromLocal8Bit(command.readAllStandardError()));
        return std::nullopt;
    }
    // Only standard output is returned; the channels are not merged here, so warnings on stderr do
    // not get into the result.
    return QString::fromLocal8Bit(command.readAllStandardOutput());
}
