/*
 * Tracks nested cancellable runs on one stack of pointers, along with a count of event-loop passes
 * and a serial number for each run. A run started at the same loop depth as the run below it is
 * linked to that run, so calling off the outer run also calls off the inner one. A run started
 * inside a deeper event-loop pass gets no link. The static queries scan the stack by subject, and
 * the callOff functions mark matching runs and wake waiting loops.
 */
#include "platform/CancellableRun.h"

#include "platform/EventWait.h"

#include <algorithm>
#include <vector>

namespace {
// The runs under way, outermost first. Runs live on the stack of the code that runs them, so they
// end in the reverse order of their start.
std::vector<CancellableRun*>& runsUnderway() {
    static std::vector<CancellableRun*> runs;
    return runs;
}

std::int64_t& waitLoopDepth() {
    static std::int64_t depth = 0;
    return depth;
}

std::uint64_t& runsStarted() {
    static std::uint64_t count = 0;
    return count;
}
} // namespace

CancellableRun::CancellableRun(const void* subject)
    : mSubject(subject), mLoopDepth(waitLoopDepth()), mSerial(++runsStarted()) {
    std::vector<CancellableRun*>& runs = runsUnderway();
    // For example, run A at depth 0 starts run B directly, so B links to A. If B starts inside an
    // EventLoopPass, the depth is 1 and B stays unlinked, so calling off A leaves B running.
    if (!runs.empty() && runs.back()->mLoopDepth == mLoopDepth)
        mStartedBy = runs.back();
    runs.push_back(this);
}

CancellableRun::~CancellableRun() {
    std::vector<CancellableRun*>& runs = runsUnderway();
    // Normally the last one; searched all the same, so that a run never outlives its entry.
    const auto found = std::find(runs.rbegin(), runs.rend(), this);
    if (found != runs.rend())
        runs.erase(std::next(found).base());
}

bool CancellableRun::calledOff() const {
    // The run's own flag or any flag up its chain of linked starters counts.
    for (const CancellableRun* run = this; run; run = run->mStartedBy) {
        if (run->mCalledOff)
            return true;
    }
    return false;
}

const CancellableRun* CancellableRun::current() {
    const std::vector<CancellableRun*>& runs = runsUnderway();
    return runs.empty() ? nullptr : runs.back();
}

bool CancellableRun::underway(const void* subject) {
    const std::vector<CancellableRun*>& runs = runsUnderway();
    return std::any_of(runs.begin(), runs.end(),
                       [subject](const CancellableRun* run) { return run->mSubject == subject; });
}

bool CancellableRun::calledOff(const void* subject) {
    const std::vector<CancellableRun*>& runs = runsUnderway();
    return std::any_of(runs.begin(), runs.end(), [subject](const CancellableRun* run) {
        return run->mSubject == subject && run->calledOff();
    });
}

void CancellableRun::callOff(const void* subject) {
    callOffWhere([subject](const CancellableRun& run) { return run.mSubject == subject; });
}

std::uint64_t CancellableRun::startedSoFar() {
    return runsStarted();
}

// Serials grow with every start, so a mark from startedSoFar picks out the runs still underway
// that began after it.
void CancellableRun::callOffStartedAfter(std::uint64_t mark) {
    callOffWhere([mark](const CancellableRun& run) { return run.mSerial > mark; });
}

void CancellableRun::callOffWhere(const std::function<bool(const CancellableRun&)>& chosen) {
    bool any = false;
    for (CancellableRun* run : runsUnderway()) {
        if (chosen(*run)) {
            run->mCalledOff = true;
            any = true;
        }
    }
    // Waiters are woken only when some run's flag changed, so a blocked wait can notice it.
    if (any)
        EventWait::wakeAll();
}

// Runs constructed while this pass lives record the deeper depth and do not link to runs outside
// it.
CancellableRun::EventLoopPass::EventLoopPass() {
    ++waitLoopDepth();
}

CancellableRun::EventLoopPass::~EventLoopPass() {
    --waitLoopDepth();
}
