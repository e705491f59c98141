#pragma once

#include <QObject>

// Whether the application is quitting: true while Qt's quit closes the windows, from the quit
// request until every window has closed or one has refused. A window's CancelClose reads it (a
// window that would only hide itself on a close lets a quit go on). A quit asked while an earlier
// one is still held up (a question of it answered Cancel while an action's wait ran above it) is
// handled as any. Qt's quit passes over a window whose close event is held up that way: such a
// window decides its close itself, before the quit (and, when the quit went on, once more after it).
class ApplicationQuitting : public QObject {
public:
    static bool isQuitting();
    // Starts watching the Qt application's quit requests; later calls do nothing. Windows call it
    // when they are made.
    static void watch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    // The quit request being delivered to the application by this filter.
    QEvent* mDelivering = nullptr;
};
