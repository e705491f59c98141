#include "platform/SystemBeep.h"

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

std::shared_ptr<SystemBeep>& installedBeep() {
    static std::shared_ptr<SystemBeep> beep = std::make_shared<DesktopBeep>();
    return beep;
}
} // namespace

SystemBeep& SystemBeep::current() {
    return *installedBeep();
}

void SystemBeep::setCurrent(std::shared_ptr<SystemBeep> beep) {
    installedBeep() = beep ? std::move(beep) : std::make_shared<DesktopBeep>();
}

void Beep() {
    SystemBeep::current().beep();
}
