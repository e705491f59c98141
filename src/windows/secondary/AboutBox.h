#pragma once

#include "gui/SingleWindow.h"
#include "gui/Window.h"

#include <cstdint>
#include <memory>

namespace Ui {
class AboutBox;
}

// The About window: the splash picture, whose link rectangle (the hot spot) opens the maker's home
// page, the version line, a short notice and a button to the Credits. Shown without blocking; one
// application-wide window.
class AboutBox : public Window {
    Q_OBJECT
public:
    ~AboutBox() override;

    // The open About window, or a new one.
    static AboutBox* instance();

    // The hot spot in the splash canvas's coordinates; right and bottom are exclusive.
    std::int32_t hotSpotLeft = 338;
    std::int32_t hotSpotTop = 5;
    std::int32_t hotSpotRight = 480;
    std::int32_t hotSpotBottom = 34;

    bool overHotSpot(std::int32_t x, std::int32_t y) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SingleWindow<AboutBox>;
    explicit AboutBox(QWidget* parent = nullptr);

    void Canvas1_MouseMove(int x, int y);
    bool Canvas1_MouseDown(int x, int y);
    void StaticVersion_Open();
    void StaticText3_Open();

    std::unique_ptr<Ui::AboutBox> ui;
};
