#pragma once

// Brings this application back to the front: takes the creator of the application's own executable
// (its file name, the Linux form of a creator), finds its process through
// ZRK_LibMacProcesses::ProcessByCreator and brings it to the foreground through
// ZRK_LibMacProcesses::ProcessToForeground. Answers the latter's result; false, doing nothing, when
// there is no application object or no process is found.
namespace OwnApplication {
bool bringToFront();
} // namespace OwnApplication
