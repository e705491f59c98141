#pragma once

#include <cstdint>
#include <functional>

// One run of a piece of work that waits on the event loop (an action that rings, waits for a
// program, or pauses before it speaks), which whoever holds the work can call off while it waits:
// a window that closes, an action that is replaced. The waits under a run that is called off
// (waitWithEvents, EventWait) end at once, as at a quit, and the work ends without going on and
// without telling anyone of failures, since the one it would tell is gone or going.
//
// Runs nest as the calls do. A run started directly by another (a step of a combined action) is
// called off with it; one started from a wait's event loop (another window's timer that fires
// meanwhile) is not: it only belongs to the run that started it.
class CancellableRun {
public:
    // The subject is what the run is of (the action object); it identifies the run for callOff and
    // underway, and is never dereferenced.
    explicit CancellableRun(const void* subject);
    ~CancellableRun();
    CancellableRun(const CancellableRun&) = delete;
    CancellableRun& operator=(const CancellableRun&) = delete;

    // Whether this run, or a run that started it directly, was called off.
    bool calledOff() const;

    // The innermost run under way; nil outside every run.
    static const CancellableRun* current();
    // Whether a run of subject is under way (anywhere on the stack of runs).
    static bool underway(const void* subject);
    // Whether a run of subject is under way and called off.
    static bool calledOff(const void* subject);
    // Calls off every run of subject under way and wakes the waits, so that they look at it at once.
    // Nothing happens when none runs.
    static void callOff(const void* subject);

    // How many runs have started so far in this process: a mark taken before an event loop of one's
    // own (a question to the user) tells the runs that started inside it, above the caller, from
    // those that were already under way below.
    static std::uint64_t startedSoFar();
    // Calls off every run under way that started after the mark was taken, and wakes the waits.
    // Nothing happens when none runs.
    static void callOffStartedAfter(std::uint64_t mark);

    // Marks a stretch in which the event loop runs for a wait: runs started inside it do not belong
    // to the run that waits.
    class EventLoopPass {
    public:
        EventLoopPass();
        ~EventLoopPass();
        EventLoopPass(const EventLoopPass&) = delete;
        EventLoopPass& operator=(const EventLoopPass&) = delete;
    };

private:
    // Calls off the runs under way that chosen picks and wakes the waits; nothing when it picks none.
    static void callOffWhere(const std::function<bool(const CancellableRun&)>& chosen);

    const void* mSubject;
    // The run that started this one directly (no wait's event loop between them); nil otherwise.
    const CancellableRun* mStartedBy = nullptr;
    bool mCalledOff = false;
    // How many waits' event loops were running when this run started.
    std::int64_t mLoopDepth = 0;
    // This run's place in the order the runs started, from 1.
    std::uint64_t mSerial = 0;
};
