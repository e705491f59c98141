#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class Picture;

// The drawing surface handed to a control's paint hooks: a thin layer over a QPainter with the
// framework's state (drawing colour, text font, size and style) and operations in the content's
// own coordinates. Text is drawn with its baseline at the given y. Sizes are pixels.
class Graphics {
public:
    // Draws with painter over a surface of width × height.
    Graphics(QPainter& painter, int width, int height);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    QPainter& painter() { return mPainter; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    QColor foreColor() const { return mForeColor; }
    void setForeColor(const QColor& color) { mForeColor = color; }

    QString textFont() const { return mFont.family(); }
    void setTextFont(const QString& family);
    double textSize() const { return mFont.pixelSize(); }
    void setTextSize(double pixels);
    bool bold() const { return mFont.bold(); }
    void setBold(bool on);
    bool italic() const { return mFont.italic(); }
    void setItalic(bool on);
    bool underline() const { return mFont.underline(); }
    void setUnderline(bool on);
    const QFont& font() const { return mFont; }
    void setFont(const QFont& font);

    void fillRect(double x, double y, double width, double height);
    void drawRect(double x, double y, double width, double height);
    void drawLine(double x1, double y1, double x2, double y2);
    // One line of text, its baseline at y.
    void drawString(const QString& text, double x, double y);
    double stringWidth(const QString& text) const;
    // A picture with its top-left corner at (x, y), at its own size, by the picture's rules (mask,
    // Transparent).
    void drawPicture(const Picture& picture, double x, double y);
    // The part (sourceX, sourceY, sourceWidth, sourceHeight) of picture, in its points, scaled into
    // the rectangle (x, y, width, height).
    void drawPicture(const Picture& picture, double x, double y, double width, double height, double sourceX,
                     double sourceY, double sourceWidth, double sourceHeight);
    // Height of one line of text (ascent + descent) and the ascent in the current font.
    double textHeight() const;
    double textAscent() const;

private:
    QPainter& mPainter;
    int mWidth;
    int mHeight;
    QColor mForeColor = Qt::black;
    QFont mFont;
};
