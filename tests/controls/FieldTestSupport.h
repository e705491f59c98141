#pragma once

#include "gui/ListBox.h"

#include <QEvent>
#include <QImage>
#include <QLocale>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <vector>

// Counts the key presses that reach a widget: the keys a field left to the framework.
class KeyArrivals : public QObject {
public:
    explicit KeyArrivals(QWidget* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            ++count;
        return false;
    }
};

// Clicks the centre of a cell, where a list box receives its mouse events.
inline void ClickCell(ListBox* list, int row, int column, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->CellRect(row, column).center());
}

// The viewport as drawn, at the given device pixel ratio; pixel (x, y) of the viewport is at
// (x, y) × ratio.
inline QImage RenderViewport(ListBox* list, qreal ratio = 1.0) {
    const QSize size = list->viewport()->size();
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    list->viewport()->render(&image);
    return image;
}

// The pixel columns of one pixel row, from left to right, whose colour is colour.
inline std::vector<int> ColumnsOfColour(const QImage& image, int y, const QColor& colour) {
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == colour)
            columns.push_back(x);
    }
    return columns;
}

// The darkest grey level (the lowest of red, green and blue) within a rectangle.
inline int DarkestLevel(const QImage& image, const QRect& area) {
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            darkest = std::min({darkest, c.red(), c.green(), c.blue()});
        }
    }
    return darkest;
}

// Makes a locale the default for one test and puts the test locale back afterwards.
class DefaultLocale {
public:
    explicit DefaultLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~DefaultLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;
};
