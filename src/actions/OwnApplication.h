#pragma once

#include <QString>

// Brings this application back to the front: takes the creator of the application's own executable
// (its file name, the Linux form of a creator), finds its process through
// ZRK_LibMacProcesses::ProcessByCreator and brings it to the foreground through
// ZRK_LibMacProcesses::ProcessToForeground. Answers the latter's result; false, doing nothing, when
// there is no application object or no process is found.
namespace OwnApplication {
bool bringToFront();

// Brings this application back to the front once the given milliseconds have passed, on a
// single-shot timer, so that nothing holds the event loop meanwhile. A later call restarts the one
// pending timer (one bring-to-front, after the last request); when the application quits first,
// nothing happens. The timer is the application's child named kDelayedFrontTimer.
void bringToFrontAfter(int milliseconds);
inline const QString kDelayedFrontTimer = QStringLiteral("OwnApplication.delayedFront");
} // namespace OwnApplication
