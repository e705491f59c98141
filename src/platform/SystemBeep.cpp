#include "platform/SystemBeep.h"

#include "platform/InstalledService.h"

#include <QApplication>

namespace {
// The desktop's beep (the bell of the window system).
class DesktopBeep final : public SystemBeep {
public:
    void beep() override {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    }
};

using Installed = InstalledService<SystemBeep, DesktopBeep>;
} // namespace

SystemBeep& SystemBeep::current() {
    return Installed::get();
}

void SystemBeep::setCurrent(std::shared_ptr<SystemBeep> beep) {
    Installed::set(std::move(beep));
}

void Beep() {
    SystemBeep::current().beep();
}
