#pragma once

#include "gui/SingleWindow.h"
#include "gui/Window.h"

#include <memory>

namespace Ui {
class CreditsWindow;
}

// The credits: the bundle's "Credits.rtf" in a read-only styled field (empty without it). Shown
// without blocking, over the About window; one application-wide window.
class CreditsWindow : public Window {
    Q_OBJECT
public:
    ~CreditsWindow() override;

    // The open Credits window, or a new one.
    static CreditsWindow* instance();

protected:
    void Event_Open() override;

private:
    friend class SingleWindow<CreditsWindow>;
    explicit CreditsWindow(QWidget* parent = nullptr);

    std::unique_ptr<Ui::CreditsWindow> ui;
};
