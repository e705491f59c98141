#pragma once

#include <cstdint>
#include <memory>

// The one source of time. `ticks` counts 1/60 s from an arbitrary start and keeps counting while
// the machine sleeps; `nowSeconds` is the wall-clock moment in seconds since 1970-01-01 00:00 UTC.
// Tests install a ManualClock so that every timer can be driven deterministically.
class Clock {
public:
    virtual ~Clock() = default;

    virtual std::int64_t ticks() const = 0;
    virtual double nowSeconds() const = 0;
    // The tick count rounded up instead of down: taken as the start of a measured span, it makes the
    // span never look longer than it really is, so nothing that waits for its end fires early.
    virtual std::int64_t ticksRoundedUp() const { return ticks(); }
    // The tick count with its fraction, for waiting until a given tick begins.
    virtual double preciseTicks() const { return static_cast<double>(ticks()); }

    // The clock in use; a SystemClock unless a test installed another one.
    static const Clock& current();
    // Installs a clock; nullptr goes back to the system clock.
    static void setCurrent(std::shared_ptr<const Clock> clock);
};

// Ticks of the current clock (60 per second).
std::int64_t Ticks();
// The same, rounded up: the start of a span whose end must never come early.
std::int64_t TicksRoundedUp();
// The same with the fraction of the current tick.
double PreciseTicks();
