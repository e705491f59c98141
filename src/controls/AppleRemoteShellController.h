#pragma once

#include <QObject>
#include <QString>

class QProcess;

// Follows the remote control through the bundle's tool "iremoted": the tool runs as a child process
// for as long as the listener lives, and every piece of its output becomes at most one button
// event. Which words the output is read for is decided once, from the system version.
class AppleRemoteShellController : public QObject {
    Q_OBJECT
public:
    // Decides the vocabulary and starts the tool when the bundle has it; without it nothing runs.
    explicit AppleRemoteShellController(QObject* parent = nullptr);
    // Ends the tool's process.
    ~AppleRemoteShellController() override;

    AppleRemoteShellController(const AppleRemoteShellController&) = delete;
    AppleRemoteShellController& operator=(const AppleRemoteShellController&) = delete;

    // One piece of the tool's output: raises the event of the first word of the vocabulary found
    // anywhere in it, and nothing when none is there.
    void dispatch(const QString& output);

    // The tool's process; nullptr when none was started.
    QProcess* toolProcess() const { return mShell; }

Q_SIGNALS:
    void PlayPauseButtonPressed();
    void PreviousButtonPressed();
    void NextButtonPressed();

private:
    void start();
    void readOutput();
    void readErrors();
    void endTool();

    // The system is 10.5 or later: its tool writes another vocabulary.
    bool mIsLeopard = false;
    QProcess* mShell = nullptr;
};
