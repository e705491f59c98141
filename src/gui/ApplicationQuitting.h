#pragma once

#include <QObject>

// Whether the application is quitting: true while Qt's quit closes the windows, from the quit
// request until every window has closed or one has refused. A window's CancelClose reads it (a
// window that would only hide itself on a close lets a quit go on).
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

    bool mDelivering = false;
};
