#pragma once

#include "platform/Control.h"

#include <QColor>
#include <QWidget>

// The framework's rectangle control: a plain rectangle filled with one colour and framed with a
// border of another colour and width (0: no border). It takes no focus and no mouse presses, which
// go to the control or window below it.
class Rectangle : public QWidget, public Control {
    Q_OBJECT
    Q_PROPERTY(QColor FillColor READ FillColor WRITE setFillColor)
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
public:
    explicit Rectangle(QWidget* parent = nullptr);

    QColor FillColor() const { return mFillColor; }
    void setFillColor(const QColor& color);
    QColor BorderColor() const { return mBorderColor; }
    void setBorderColor(const QColor& color);
    int BorderWidth() const { return mBorderWidth; }
    // A negative width is no border.
    void setBorderWidth(int width);

Q_SIGNALS:
    void Open();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor mFillColor = Qt::white;
    QColor mBorderColor = Qt::black;
    int mBorderWidth = 1;
};
