#pragma once

#include <QObject>
#include <QString>

// The remote control of a timer window: it turns the remote tool's output into button events, at
// most one per chunk of output, chosen by the words the chunk holds. The window handles the
// events; the tool itself is run by the application's remote listener.
class IRController : public QObject {
    Q_OBJECT
public:
    explicit IRController(QObject* parent = nullptr) : QObject(parent) { setObjectName("IRController"); }

    // One chunk of the tool's output.
    void dispatch(const QString& output);

Q_SIGNALS:
    void PlayPauseButtonPressed();
    void NextButtonPressed();
    void PreviousButtonPressed();
};
