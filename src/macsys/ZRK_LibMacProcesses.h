#pragma once

#include "platform/MemoryBlock.h"

#include <QString>

// Processes, system events and the application's attention request, in the form the system's code
// calls them.
//
// A process serial number is an 8-byte block: a high word (0) and a low word holding the process
// id; {0, 1} names the system. A creator is a program's executable name or desktop-file name
// (see ProcessService); Linux programs carry no four-character creator codes.
namespace ZRK_LibMacProcesses {
// The serial number of this user's first process (lowest id) that the creator names, letter case
// ignored; nil when there is none.
MemoryBlockPtr ProcessByCreator(const QString& creator);
// The serial number of this application's own process. The user may run other copies of the
// program under the same name (on another display or session bus, a build beside the installed
// one): this one is never looked up by name.
MemoryBlockPtr CurrentProcess();
// Brings the process to the front; false, without asking the system, for nil, a block shorter than
// 8 bytes or a low word of 0. Only the application's own process can be brought to the front.
bool ProcessToForeground(const MemoryBlockPtr& psn);
// Sends a system event: "shut" shut down, "rest" restart, "slep" sleep, "rlgo" log out without
// confirmation. true when the request was sent; false for an empty or unknown id.
bool ProcessSendSystemEvent(const QString& eventID);
// Builds the address descriptor of the system in target (type "psn " and the system's serial
// number); true on success.
bool ProcessSystemEventSignature(MemoryBlockPtr& target);
// Starts (true) or stops (false) the request for the user's attention. One request at most is held:
// repeated starts keep it, one stop ends it; a failed stop keeps it for the next stop.
void NMBounceIconInDock(bool on);

// The attention request held while it is installed (36 bytes: queue type 8 at byte 4, mark 1 at
// byte 14), else nil.
extern MemoryBlockPtr nmRecPtr;
} // namespace ZRK_LibMacProcesses
