#pragma once

#include <QPointer>
#include <functional>

class QObject;
class DeletionHoldFilter;

// Keeps an object (a window) from being deleted by a deleteLater (a window closed by the user, which
// Qt deletes on close) while code that uses it waits on the event loop further down the stack: a
// timer's action that rings, a Test button's run. The deletion asked for meanwhile is done once the
// last hold of the object ends, from the event loop that runs then, after the code that used it has
// returned. An object deleted outright (its parent deleted) is not held; the hold then only lets go.
class DeletionHold {
public:
    // whenAsked runs once, the first time either comes while this hold lasts: the target's deletion
    // is asked for (the window was closed), or endWaitsHolding is called for the target (its close
    // under way, or completed while an earlier close of it is held up, needs its waits to end). The
    // caller ends what keeps it waiting. A nil target holds nothing.
    explicit DeletionHold(QObject* target, std::function<void()> whenAsked = {});
    ~DeletionHold();
    DeletionHold(const DeletionHold&) = delete;
    DeletionHold& operator=(const DeletionHold&) = delete;

    // Whether the target's deletion was asked for while held, or it is already gone: the caller no
    // longer uses it.
    bool deletionAsked() const;

    // The waits that hold the target are to end now, before any deletion: its close is asked for
    // again while an earlier close is still under way, held up by a wait that runs inside it, or
    // its close completed while such a close is held up. The reactions of the target's holds run now
    // (each hold's once, as at the deletion). The deletion itself is not taken as asked: the target
    // is still there, and its holders may go on using it.
    static void endWaitsHolding(QObject* target);

private:
    QPointer<QObject> mTarget;
    QPointer<DeletionHoldFilter> mFilter;
    std::function<void()> mWhenAsked;
    bool mAsked = false;
    // Whether whenAsked has run.
    bool mReacted = false;
    // Whether a target was given: one that is gone since was deleted outright.
    bool mHeld = false;

    friend class DeletionHoldFilter;
};
