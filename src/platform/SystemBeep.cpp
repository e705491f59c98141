/*
 * Provides the process's beep through InstalledService, which hands out an installed replacement
 * or else a DesktopBeep.
 */
#include "platform/SystemBeep.h"

#include "platform/InstalledService.h"

#include <QApplication>

namespace {
// The desktop's beep (the bell of the window system).
class DesktopBeep final : public SystemBeep {
public:
    void beep() override {
        // Sounds only under a widget QApplication; with a plain QCoreApplication or no application
        // object, the call does nothing.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    }
};

} // namespace

SystemBeep& SystemBeep::current() {
    return InstalledService<SystemBeep, DesktopBeep>::get();
}

void SystemBeep::setCurrent(std::shared_ptr<SystemBeep> beep) {
    InstalledService<SystemBeep, DesktopBeep>::set(std::move(beep));
}

void Beep() {
    SystemBeep::current().beep();
}
