#include "macsys/QtAttentionService.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

bool QtAttentionService::start() {
    if (!qApp)
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.begin(), windows.end(),
                     [](const QWidget* window) { return window->isVisible(); }))
        return false;
    QApplication::alert(nullptr, 0); // every window, until it is activated
    return true;
}

bool QtAttentionService::stop() {
    if (!qApp)
        return false;
    // Qt offers no public call that withdraws an alert before activation; the window's own slot
    // that ends a timed alert does it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (QWindow* handle = window->windowHandle())
            QMetaObject::invokeMethod(handle, "_q_clearAlert");
    }
    return true;
}
