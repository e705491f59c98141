#pragma once

#include <QString>

// Brings this application back to the front: its own process (ZRK_LibMacProcesses::CurrentProcess,
// never the first process of its name, which may be another copy of the program) through
// ZRK_LibMacProcesses::ProcessToForeground. Answers the latter's result; false, doing nothing, when
// there is no application object.
namespace OwnApplication {
bool bringToFront();

// Brings this application back to the front once the given milliseconds have passed, on a
// single-shot timer, so that nothing holds the event loop meanwhile. A later call restarts the one
// pending timer (one bring-to-front, after the last request); when the application quits first,
// nothing happens. The timer is the application's child named kDelayedFrontTimer.
void bringToFrontAfter(int milliseconds);
inline const QString kDelayedFrontTimer = QStringLiteral("OwnApplication.delayedFront");
} // namespace OwnApplication
