#pragma once

#include "platform/Control.h"

#include <QColor>
#include <QString>
#include <QTextEdit>
#include <functional>

class QMimeData;

// The framework's edit field: a text field of one or many lines, plain or styled, over QTextEdit.
//
// Design settings: multi-line or single-line (one line: no wrapping, no scroll bars, Tab moves the
// focus, Return and Enter are not inserted but left to the window, pasted or dropped line ends
// become blanks), styled or plain (a plain field takes only plain text from the clipboard),
// read-only (QTextEdit's), border, scroll bars, text and background colour, font and size (pixels).
//
// The selection is read and changed as start and length in characters; the selection's font, size,
// colour and style flags read the selected text (or, with nothing selected, what typing would give)
// and change it (or what typing will give).
//
// Events: TextChange on every change of the text or its styles, whether the user or code made it;
// GotFocus and LostFocus; Open once, when the field opens (Control).
class EditField : public QTextEdit, public Control {
    Q_OBJECT
public:
    explicit EditField(QWidget* parent = nullptr);

    // --- design settings ---
    bool multiline() const { return mMultiline; }
    void setMultiline(bool multiline);
    bool styled() const { return acceptRichText(); }
    void setStyled(bool styled) { setAcceptRichText(styled); }
    bool border() const;
    void setBorder(bool border);
    bool scrollbarVertical() const;
    void setScrollbarVertical(bool shown);
    bool scrollbarHorizontal() const;
    void setScrollbarHorizontal(bool shown);
    // The field's text colour and background (the colour of text without a colour of its own).
    QColor fieldTextColor() const;
    void setFieldTextColor(const QColor& color);
    QColor backColor() const;
    void setBackColor(const QColor& color);
    // The field's font and size in pixels (for text without a font or size of its own).
    QString textFont() const;
    void setTextFont(const QString& family);
    int textSize() const;
    void setTextSize(int pixels);

    // --- text ---
    QString text() const { return toPlainText(); }
    // Replaces the whole text with plain text (styles go with the old text). In a multi-line field a
    // text holding a word far longer than a line (a thousand characters without a place to break)
    // wraps anywhere, as a styled text does.
    void setText(const QString& text);
    // The number of characters of the text.
    int textLength() const;
    // The whole styled text as RTF.
    QString styledTextRtf() const;
    // Replaces the whole text and its styles with the RTF's; "" empties the field. Input that is not
    // RTF (or nests too deeply) leaves the field unchanged and answers false. A text holding a word
    // far longer than a line (a thousand characters without a place to break) wraps anywhere.
    bool setStyledTextRtf(const QString& rtf);

    // --- selection ---
    int selStart() const;
    // Places the insertion point at start (0 … textLength()); the selection becomes empty.
    void setSelStart(int start);
    int selLength() const;
    // Selects length characters from selStart (cut at the text's end).
    void setSelLength(int length);
    QString selText() const;
    // Replaces the selection with text; the insertion point follows it.
    void setSelText(const QString& text);

    QString selTextFont() const;
    void setSelTextFont(const QString& family);
    int selTextSize() const;
    void setSelTextSize(int pixels);
    QColor selTextColor() const;
    void setSelTextColor(const QColor& color);
    // True when the whole selection has the style (with nothing selected: typing would have it).
    bool selBold() const;
    void setSelBold(bool bold);
    bool selItalic() const;
    void setSelItalic(bool italic);
    bool selUnderline() const;
    void setSelUnderline(bool underline);

Q_SIGNALS:
    void TextChange();
    void GotFocus();
    void LostFocus();
    void Open();

protected:
    void Event_Open() override;

    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The effective format of every selected character agrees with test (with nothing selected:
    // the format typing would give).
    bool wholeSelection(const std::function<bool(const QTextCharFormat&)>& test) const;
    // The format of the selection's first character (with nothing selected: what typing would give).
    QTextCharFormat selectionFormat() const;
    // Changes the format of every selected run (with nothing selected: what typing will give).
    void changeSelectionFormat(const std::function<void(QTextCharFormat&)>& change);
    // Wraps lines so (at word boundaries, or anywhere for a text with a word far longer than a
    // line) and shapes the text to match: a text that wraps anywhere is laid out without OpenType
    // shaping where its script needs none.
    void setWrapping(QTextOption::WrapMode wrap);

    bool mMultiline = true;
    bool mLoading = false; // a styled text is being loaded: TextChange follows when it is in
};
