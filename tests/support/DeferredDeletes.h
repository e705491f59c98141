#pragma once

#include <QCoreApplication>
#include <QEvent>

// Runs the deletions that closed windows (deleteLater, delete on close) have posted, as the event
// loop would on its next pass.
inline void processDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
