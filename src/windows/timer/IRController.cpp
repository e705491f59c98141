/*
 * Turns one chunk of output into at most one signal; the first match wins, in the order
 * Play/Pause, Next, Previous.
 */
#include "windows/timer/IRController.h"

void IRController::dispatch(const QString& output) {
    if (output.contains(QStringLiteral("Play/Pause")))
        Q_EMIT PlayPauseButtonPressed();
    else if (output.contains(QStringLiteral("Next")))
        Q_EMIT NextButtonPressed();
    else if (output.contains(QStringLiteral("Previous")))
        Q_EMIT PreviousButtonPressed();
}
