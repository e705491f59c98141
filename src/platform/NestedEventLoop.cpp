/*
 * A global count of live loops; each loop remembers the count from when it was made.
 */
#include "platform/NestedEventLoop.h"

namespace {
int gDepth = 0;
} // namespace

NestedEventLoop::NestedEventLoop() : mDepth(++gDepth) {}

NestedEventLoop::~NestedEventLoop() {
    --gDepth;
}

bool NestedEventLoop::heldUp() const {
    return gDepth > mDepth;
}

int NestedEventLoop::depth() {
    return gDepth;
}
