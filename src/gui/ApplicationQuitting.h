#pragma once

#include <QObject>
#include <cstdint>

// Whether the application is quitting: true while Qt's quit closes the windows, from the quit
// request until every window has closed or one has refused. A window refuses at once, its close
// event ignored; or, when its question was answered Cancel while an action's wait ran above it (so
// that Qt's handling of the quit cannot return before that wait does), from that answer on: the quit
// is over then, and when its held handling returns it asks and closes no other window (but where no
// window the user can see is left open at all, Qt ends the application as at any quit). A window's
// CancelClose reads it (a window that would only hide itself on a close lets a quit go on).
//
// A quit asked while an earlier one is still held up is handled as any. Qt's quit passes over a
// window whose close event is held up that way, shown or put aside: such a window decides its close
// itself, before the quit (and, when the quit went on, once more after it).
class ApplicationQuitting : public QObject {
public:
    static bool isQuitting();
    // Starts watching the Qt application's quit requests; later calls do nothing. Windows call it
    // when they are made.
    static void watch();

    // The quit that a close decided now is part of: the innermost quit being handled that no window
    // has refused; 0 when none is.
    static std::uint64_t current();
    // A window stays open although quit asked it to close: the quit is over.
    static void refuse(std::uint64_t quit);
    // Whether a window refused quit while it was being handled (nothing for 0 or a quit handled no
    // more).
    static bool refused(std::uint64_t quit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    // The quit request being delivered to the application by this filter.
    QEvent* mDelivering = nullptr;
};
