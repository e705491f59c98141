#pragma once

#include <QRect>
#include <QSize>
#include <functional>

// The arithmetic of the full-screen window's texts: the room each text gets from the window height,
// the fitting of a font to its room, and the three arrangements (count-down and alarm clock,
// stopwatch with its tenths figure, clock with the date above the time). Pure functions of sizes
// that the window measures; positions and sizes are whole pixels, every division truncated.
class FullScreenLayout {
public:
    // The vertical room of the texts and the spacing unit, for a window height.
    struct Heights {
        int time = 0;
        int status = 0;
        int timeLeft = 0;
        int spacing = 0;
    };
    static Heights heights(int windowHeight);

    // The indent of the status and the time-left text from the time's left edge.
    static constexpr int kStatusIndent = 10;
    // The gap between the date and the time of the clock.
    static constexpr int kDateGap = 40;
    // The tenths figure's font size against the time's.
    static constexpr double kTenthsScale = 0.36;
    static int tenthsFontSize(int timeFontSize);

    // Grows a font from startSize one pixel at a time while fits(size) says the text still fits its
    // box, and answers the first size at which it no longer does (one above the largest that fits),
    // or startSize when that one does not fit. An empty text is not fitted: it keeps startSize. The
    // growth stops at the box height, above which no line of text fits, so it always ends.
    static int fittedFontSize(int startSize, int boxHeight, bool emptyText,
                              const std::function<bool(int)>& fits);

    // Where the texts go. time: the time's measured size; tenths: the tenths figure's measured size
    // (empty when there is none beside the time); status, timeLeft: their boxes as they are, whose
    // heights become the given measured ones (0 for a hidden time-left text) and whose widths stay.
    struct Blocks {
        QRect time;
        QRect status;
        QRect timeLeft;
        QRect tenths;
    };
    // The count-down and the alarm clock (no tenths), and the stopwatch (with them): the time, with
    // its tenths figure, centred across the window two spacing units from the top; the status two
    // units below it, indented; the time-left text one unit below the status.
    static Blocks mainBlocks(QSize window, QSize time, QSize tenths, QRect status, int statusHeight,
                             QRect timeLeft, int timeLeftHeight);
    // The stopwatch: the main arrangement with the tenths figure right of the time, centred on the
    // line one third down the time.
    static Blocks chronometerBlocks(QSize window, QSize time, QSize tenths, QRect status, int statusHeight,
                                    QRect timeLeft, int timeLeftHeight);
    // The clock: the time keeps its left margin, takes as much on the right (so that a text centred
    // in it stands at the window's centre, whatever its width now or at a later tick) and its
    // measured height; the date (the status) stands above it in the same columns, the gap between
    // them; the time's top is the one that would centre date, gap and time together.
    static Blocks simpleClockBlocks(QSize window, QRect time, int timeHeight, int statusHeight);
};
