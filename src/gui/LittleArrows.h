#pragma once

#include "platform/Control.h"

#include <QWidget>

class QToolButton;

// The framework's up-down arrows: an up arrow over a down arrow, each half of the control. Up or
// Down is raised at the press's click and, while the arrow is held, again and again as a spin box's
// arrows repeat.
class LittleArrows : public QWidget, public Control {
    Q_OBJECT
public:
    explicit LittleArrows(QWidget* parent = nullptr);

    QToolButton* upButton() const { return mUp; }
    QToolButton* downButton() const { return mDown; }

Q_SIGNALS:
    void Open();
    void Up();
    void Down();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* mUp;
    QToolButton* mDown;
};
