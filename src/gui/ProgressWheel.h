#pragma once

#include "platform/Control.h"

#include <QTimer>
#include <QWidget>

// The framework's progress wheel: an indeterminate busy sign whose spokes turn while it is shown.
// It turns only while it is visible, so showing and hiding it is all its holder does.
class ProgressWheel : public QWidget, public Control {
    Q_OBJECT
public:
    explicit ProgressWheel(QWidget* parent = nullptr);

    bool isAnimating() const { return mTimer.isActive(); }

    static constexpr int Spokes = 12;

Q_SIGNALS:
    void Open();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer mTimer;
    int mPhase = 0;
};
