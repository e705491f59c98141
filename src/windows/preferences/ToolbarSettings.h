#pragma once

#include "gui/Toolbar.h"

// The preferences window's toolbar: the toggle items General, Updates and Protection, at the
// indexes of the window's pages (0, 1, 2); General starts pushed. Captions and icons come from the
// window when the toolbar opens.
class ToolbarSettings : public Toolbar {
    Q_OBJECT
public:
    explicit ToolbarSettings(QWidget* parent = nullptr);

    ToolButton* ToolItemGeneral = nullptr;
    ToolButton* ToolItemUpdates = nullptr;
    ToolButton* ToolItemProtection = nullptr;

private:
    void Constructor();
};
