#pragma once

#include "gui/Window.h"

#include <QObject>
#include <QPointer>

// The one open window of class W, for the windows that exist once in the application: instance()
// answers the open window or builds a new one; a window that closes is forgotten at once, so the
// next use builds a fresh window whose controls open (and read their settings) again. W makes its
// constructor reachable with `friend class SingleWindow<W>;` and deletes itself when closed.
template <typename W> class SingleWindow {
public:
    static W* instance() {
        QPointer<W>& open = openWindow();
        if (!open) {
            W* window = new W();
            open = window;
            QObject::connect(window, &Window::Closed, window, [window] {
                if (openWindow() == window)
                    openWindow() = nullptr;
            });
        }
        return open.data();
    }

    // The open window, without building one.
    static W* current() { return openWindow().data(); }

private:
    static QPointer<W>& openWindow() {
        static QPointer<W> open;
        return open;
    }
};
