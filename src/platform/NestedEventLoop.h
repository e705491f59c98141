#pragma once

// Marks one of our own event loops that runs nested (a wait, a question, a dialog, an animation) for
// as long as it runs. Loops nest as the calls do: one that starts inside another ends before it, so
// a loop that is told to end while another of ours runs above it cannot return until that one has.
// A question answered then knows that its caller will not hear the answer soon.
class NestedEventLoop {
public:
    NestedEventLoop();
    ~NestedEventLoop();
    NestedEventLoop(const NestedEventLoop&) = delete;
    NestedEventLoop& operator=(const NestedEventLoop&) = delete;

    // Whether a loop that started inside this one still runs, so that this one cannot return yet.
    bool heldUp() const;

    // How many of our loops run now, one inside the other.
    static int depth();

private:
    // The depth with this loop counted.
    int mDepth;
};
