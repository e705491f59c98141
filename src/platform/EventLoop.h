#pragma once

// Lets the event loop run for up to the given number of milliseconds, then returns. Used where an
// action waits without freezing the windows; never a busy spin. Answers false when no event loop
// would run because the application has been told to quit: Qt's loops then return at once, and a
// caller that waits in a loop must end its wait instead of spinning.
bool DoEvents(int milliseconds = 0);
