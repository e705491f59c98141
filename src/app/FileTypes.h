#pragma once

#include "platform/FileType.h"

// The file types the application's file dialogs take as filters. _Initialize builds and registers
// all eleven at start-up, before the application object exists; four are reached by accessor, the
// others by name inside filter texts ("audio/basic;audio/x-mp3;…", "application/iTunes").
namespace FileTypes {

// Builds the eleven types and registers each, in order.
void _Initialize();

// The AppleScript action's dialog filter.
FileTypePtr DocumentAppleScript();
// File > Open's filter: "Timer/Document", extension ".tmr".
FileTypePtr TimerDocument();
// The filter of the dialogs that pick an application; its MacType tells applications apart.
FileTypePtr SpecialApplication();
// The Automator action's dialog filter.
FileTypePtr DocumentAutomator();

} // namespace FileTypes
