#pragma once

#include <QScrollArea>
#include <vector>

class QWidget;

// The upper part of a window's content, made to scroll above a row of controls that stays at the
// window's bottom edge: where the screen has less free height than the part needs, the window is
// made shorter, the part scrolls in the room left above the row, and the row stays on the screen.
// The part's controls keep the design's coordinates (their holder lies at the content's origin)
// and the window's tab order.
class ContentScroller : public QScrollArea {
    Q_OBJECT
public:
    // Moves part (children of content, the content area of window) into the holder at the same
    // places, behind the controls that stay in content.
    ContentScroller(QWidget& window, QWidget& content, const std::vector<QWidget*>& part);

    // Where the part's controls lie: a control that joins the part later is made in here.
    QWidget* holder() const { return widget(); }

    // Gives the part the room above the row (room high, as wide as the content), partHeight being
    // what the whole part needs: it scrolls by what the room lacks.
    void fit(int room, int partHeight);
};
