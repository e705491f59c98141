#pragma once

#include <cstdint>
#include <functional>

// The two ways an action waits inside Execute, both measured with Ticks() (60 a second).
namespace ActionWaits {
// Waits until the given number of ticks have passed, letting the application object process
// events for up to 10 ms on each pass, so that timers, menus and a Stop keep working. Ends early
// when cancelled (read after each pass) answers true; answers false then, true after a full wait.
bool responsiveWait(std::int64_t ticks, const std::function<bool()>& cancelled = {});
// Waits until the given number of ticks have passed without processing events; each pass only
// gives the processor away for a millisecond. The wait ends at the first reading of ticks or more
// after its start.
void busyWait(std::int64_t ticks);
} // namespace ActionWaits
