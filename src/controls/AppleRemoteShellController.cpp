#include "controls/AppleRemoteShellController.h"

#include "foundation/ZRKAppBundle.h"
#include "platform/Bundle.h"
#include "platform/Gestalt.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QProcess>
#include <QStringList>
#include <cstdint>
#include <iterator>

namespace {

// The system version (as Gestalt's "sysv" gives it) from which the tool writes the newer words.
constexpr std::int32_t kLeopardVersion = 0x1050;
// How long the tool gets to end on SIGTERM, and then on SIGKILL, when the listener goes.
constexpr int kEndWaitMs = 1000;

const QString kToolName = QStringLiteral("iremoted");

using ButtonSignal = void (AppleRemoteShellController::*)();

struct Token {
    const char* text;
    ButtonSignal event;
};

// Tested in this order; the first one found decides.
constexpr Token kEarlierTokens[] = {
    {"Next", &AppleRemoteShellController::NextButtonPressed},
    {"Previous", &AppleRemoteShellController::PreviousButtonPressed},
    {"Play/Pause", &AppleRemoteShellController::PlayPauseButtonPressed},
};
constexpr Token kLeopardTokens[] = {
    {"h", &AppleRemoteShellController::PlayPauseButtonPressed},
    {"(null)", &AppleRemoteShellController::NextButtonPressed},
    {"D", &AppleRemoteShellController::PreviousButtonPressed},
};

// The tool among the bundle's resources, looked up through the application object when there is
// one; nullptr when the bundle does not carry it.
FolderItemPtr findTool() {
    try {
        if (ZRKAppBundle* app = ZRKAppBundle::current())
            return app->getCFBundleResource(kToolName, QString(), QString());
        const std::shared_ptr<Bundle> bundle = Bundle::main();
        return bundle ? bundle->resource(kToolName, QString(), QString()) : nullptr;
    } catch (const RuntimeException& error) {
        SystemLog::write(QStringLiteral("Cannot look up %1: %2").arg(kToolName, error.message()));
        return nullptr;
    }
}

} // namespace

AppleRemoteShellController::AppleRemoteShellController(QObject* parent) : QObject(parent) {
    std::int32_t version = 0;
    mIsLeopard = Gestalt(FourCharCode("sysv"), version) == noErr && version >= kLeopardVersion;
    start();
}

AppleRemoteShellController::~AppleRemoteShellController() {
    endTool();
}

void AppleRemoteShellController::start() {
    const FolderItemPtr tool = findTool();
    if (!tool)
        return;
    mShell = new QProcess(this);
    // The tool itself, with no arguments and no shell in between.
    mShell->setProgram(tool->absolutePath());
    connect(mShell, &QProcess::readyReadStandardOutput, this,
            [this] { RunGuarded([this] { readOutput(); }); });
    connect(mShell, &QProcess::readyReadStandardError, this,
            [this] { RunGuarded([this] { readErrors(); }); });
    connect(mShell, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        RunGuarded([&] {
            if (error == QProcess::FailedToStart)
                SystemLog::write(
                    QStringLiteral("Cannot start %1: %2").arg(mShell->program(), mShell->errorString()));
        });
    });
    // Its standard input stays open as long as it runs, as for any interactive process.
    mShell->start(QIODevice::ReadWrite);
}

void AppleRemoteShellController::readOutput() {
    dispatch(QString::fromUtf8(mShell->readAllStandardOutput()));
}

void AppleRemoteShellController::readErrors() {
    // What the tool says there (that it cannot read any device, for instance) is for the user, not
    // for the listener: it goes to the system log line by line, named after the tool.
    const QString prefix = kToolName + QStringLiteral(": ");
    const QString text = QString::fromUtf8(mShell->readAllStandardError());
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            SystemLog::write(trimmed.startsWith(prefix) ? trimmed : prefix + trimmed);
    }
}

void AppleRemoteShellController::dispatch(const QString& output) {
    const auto begin = mIsLeopard ? std::begin(kLeopardTokens) : std::begin(kEarlierTokens);
    const auto end = mIsLeopard ? std::end(kLeopardTokens) : std::end(kEarlierTokens);
    for (auto token = begin; token != end; ++token) {
        if (output.contains(QLatin1String(token->text))) {
            Q_EMIT(this->*(token->event))();
            return;
        }
    }
}

void AppleRemoteShellController::endTool() {
    if (!mShell)
        return;
    // Nothing the tool still writes reaches the holder once the listener goes.
    mShell->disconnect(this);
    if (mShell->state() == QProcess::NotRunning)
        return;
    mShell->terminate();
    if (!mShell->waitForFinished(kEndWaitMs)) {
        mShell->kill();
        mShell->waitForFinished(kEndWaitMs);
    }
}
