#pragma once

// Lets the event loop run for up to the given number of milliseconds, then returns. Used where an
// action waits without freezing the windows; never a busy spin.
void DoEvents(int milliseconds = 0);
