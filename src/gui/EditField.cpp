#include "gui/EditField.h"

#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/TextFontFamily.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace {

// A line end of any kind: the text of a single-line field has none.
QString withoutLineEnds(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : text)
        if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u' ';
    return text;
}

// Lines wrap at word boundaries, and a word longer than a line anywhere. The layout learns that a word
// is too long for the line only after measuring all of it, again for every line the word fills, so
// a word of n characters costs about n * n / (characters per line). A text holding a word longer
// than this (no real word is; a hostile file's is) wraps anywhere, which costs one pass.
constexpr qsizetype kLongestWordWrappedAtBoundaries = 1000;

// That one pass still lays out the whole of a long paragraph before any of it shows. Most of its
// cost is OpenType shaping of every character, and a laid-out paragraph gives up its glyphs unless
// told to keep them, so the cost comes again whenever the field asks where its cursor is. A text
// that wraps anywhere is therefore laid out without OpenType shaping where its script reads well
// without it (no ligatures; scripts that need shaping keep it), and its long paragraphs keep their
// glyphs: a word of a megabyte is shown at less than half the cost.
void keepLayoutOfLongParagraphs(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() > kLongestWordWrappedAtBoundaries)
            block.layout()->setCacheEnabled(true);
    }
}

bool lineHasWordLongerThan(const QString& line, qsizetype length) {
    if (line.size() <= length)
        return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
    qsizetype previous = 0;
    for (qsizetype next = breaks.toNextBoundary(); next >= 0; next = breaks.toNextBoundary()) {
        if (next - previous > length)
            return true;
        previous = next;
    }
    return line.size() - previous > length;
}

bool hasWordLongerThan(const QTextDocument& document, qsizetype length) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() > length && lineHasWordLongerThan(block.text(), length))
            return true;
    }
    return false;
}

// The same for plain text before it enters the field: a line break ends a word too.
bool plainTextHasWordLongerThan(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return false;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r' &&
               text[end] != QChar::ParagraphSeparator && text[end] != QChar::LineSeparator)
            ++end;
        if (end - start > length && lineHasWordLongerThan(text.mid(start, end - start), length))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

EditField::EditField(QWidget* parent) : QTextEdit(parent) {
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!mLoading)
            RunGuarded([this] { Q_EMIT TextChange(); });
    });
}

void EditField::setMultiline(bool multiline) {
    mMultiline = multiline;
    setLineWrapMode(multiline ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    setTabChangesFocus(!multiline);
    if (!multiline) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

bool EditField::border() const {
    return frameShape() != QFrame::NoFrame;
}

void EditField::setBorder(bool border) {
    setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

bool EditField::scrollbarVertical() const {
    return verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void EditField::setScrollbarVertical(bool shown) {
    setVerticalScrollBarPolicy(shown && mMultiline ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

bool EditField::scrollbarHorizontal() const {
    return horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void EditField::setScrollbarHorizontal(bool shown) {
    setHorizontalScrollBarPolicy(shown && mMultiline ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QColor EditField::fieldTextColor() const {
    return palette().color(QPalette::Active, QPalette::Text);
}

void EditField::setFieldTextColor(const QColor& color) {
    // A disabled field keeps the desktop's greyed text, so that it reads as disabled.
    QPalette colors = palette();
    colors.setColor(QPalette::Active, QPalette::Text, color);
    colors.setColor(QPalette::Inactive, QPalette::Text, color);
    setPalette(colors);
}

QColor EditField::backColor() const {
    return palette().color(QPalette::Base);
}

void EditField::setBackColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

QString EditField::textFont() const {
    return font().family();
}

void EditField::setTextFont(const QString& family) {
    QFont changed = font();
    changed.setFamilies({family});
    setFont(changed);
}

int EditField::textSize() const {
    const QFont current = font();
    return current.pixelSize() > 0 ? current.pixelSize()
                                   : static_cast<int>(std::lround(current.pointSizeF()));
}

void EditField::setTextSize(int pixels) {
    if (pixels <= 0)
        return;
    QFont changed = font();
    changed.setPixelSize(pixels);
    setFont(changed);
}

void EditField::setText(const QString& text) {
    // QTextEdit gives new plain text the format at its cursor; the styles go with the old text.
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.setCharFormat(QTextCharFormat());
    setTextCursor(cursor);
    if (!mMultiline) {
        setPlainText(withoutLineEnds(text));
        return;
    }
    // The wrapping is chosen before the text comes in, so that the text is laid out once, as it
    // will be shown; an old text that would need laying out again under the new wrapping leaves
    // first (unheard by the holder: the new text's change follows).
    const QTextOption::WrapMode wrap = plainTextHasWordLongerThan(text, kLongestWordWrappedAtBoundaries)
                                           ? QTextOption::WrapAnywhere
                                           : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wrap != wordWrapMode()) {
        if (!document()->isEmpty()) {
            mLoading = true;
            clear();
            mLoading = false;
        }
        setWrapping(wrap);
    }
    setPlainText(text);
    if (wrap == QTextOption::WrapAnywhere)
        keepLayoutOfLongParagraphs(*document());
}

void EditField::setWrapping(QTextOption::WrapMode wrap) {
    setWordWrapMode(wrap);
    const QFont::StyleStrategy shaping =
        wrap == QTextOption::WrapAnywhere ? QFont::PreferNoShaping : QFont::PreferDefault;
    if (document()->defaultFont().styleStrategy() != shaping) {
        QFont standard = document()->defaultFont();
        standard.setStyleStrategy(shaping);
        document()->setDefaultFont(standard);
    }
}

int EditField::textLength() const {
    return document()->characterCount() - 1; // without the closing paragraph separator
}

QString EditField::styledTextRtf() const {
    return RtfWriter::write(*document());
}

bool EditField::setStyledTextRtf(const QString& rtf) {
    if (rtf.isEmpty()) {
        setWrapping(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setText(QString());
        return true;
    }
    // The field lets go of its cursor while the text comes in, as QTextEdit does when it loads a
    // text: a cursor stretched over the new text would have all of it laid out at once to repaint
    // the selection, where the layout otherwise proceeds step by step.
    // The holder hears of the change once the text is in and the cursor back.
    const QTextCursor previous = textCursor();
    setTextCursor(QTextCursor());
    // The text comes in and its wrapping is chosen in one edit, so that the text is laid out once,
    // already wrapped as it will be shown.
    RtfReader reader;
    mLoading = true;
    QTextCursor loading(document());
    loading.beginEditBlock();
    const bool read = reader.read(rtf, *document());
    if (read) {
        const bool anywhere = hasWordLongerThan(*document(), kLongestWordWrappedAtBoundaries);
        setWrapping(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
        if (anywhere)
            keepLayoutOfLongParagraphs(*document());
    }
    loading.endEditBlock();
    mLoading = false;
    setTextCursor(read ? QTextCursor(document()) : previous);
    if (read)
        RunGuarded([this] { Q_EMIT TextChange(); });
    return read;
}

int EditField::selStart() const {
    return textCursor().selectionStart();
}

void EditField::setSelStart(int start) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(start, 0, textLength()));
    setTextCursor(cursor);
}

int EditField::selLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void EditField::setSelLength(int length) {
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + length, start, textLength()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString EditField::selText() const {
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void EditField::setSelText(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.insertText(mMultiline ? text : withoutLineEnds(text));
    setTextCursor(cursor);
}

QTextCharFormat EditField::selectionFormat() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return currentCharFormat();
    QTextCursor first(document());
    first.setPosition(cursor.selectionStart() + 1);
    return first.charFormat();
}

bool EditField::wholeSelection(const std::function<bool(const QTextCharFormat&)>& test) const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return test(currentCharFormat());
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() >= end)
                break;
            if (fragment.position() + fragment.length() > start && !test(fragment.charFormat()))
                return false;
        }
    }
    return true;
}

void EditField::changeSelectionFormat(const std::function<void(QTextCharFormat&)>& change) {
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        QTextCharFormat format = currentCharFormat();
        change(format);
        setCurrentCharFormat(format);
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Every run keeps its other attributes; the runs are collected first, as changing one can merge
    // it with its neighbours.
    struct Piece {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to)
                pieces.push_back({from, to, fragment.charFormat()});
        }
    }
    QTextCursor editing(document());
    editing.beginEditBlock();
    for (Piece& piece : pieces) {
        change(piece.format);
        editing.setPosition(piece.from);
        editing.setPosition(piece.to, QTextCursor::KeepAnchor);
        editing.setCharFormat(piece.format);
    }
    editing.endEditBlock();
}

QString EditField::selTextFont() const {
    const QString family = TextFontFamily::named(selectionFormat());
    return family.isEmpty() ? document()->defaultFont().family() : family;
}

void EditField::setSelTextFont(const QString& family) {
    changeSelectionFormat([&](QTextCharFormat& format) { TextFontFamily::set(format, family, family); });
}

int EditField::selTextSize() const {
    const QTextCharFormat format = selectionFormat();
    if (format.intProperty(QTextFormat::FontPixelSize) > 0)
        return format.intProperty(QTextFormat::FontPixelSize);
    if (format.fontPointSize() > 0)
        return static_cast<int>(std::lround(format.fontPointSize()));
    const QFont standard = document()->defaultFont();
    return standard.pixelSize() > 0 ? standard.pixelSize()
                                    : static_cast<int>(std::lround(standard.pointSizeF()));
}

void EditField::setSelTextSize(int pixels) {
    if (pixels <= 0)
        return;
    changeSelectionFormat([&](QTextCharFormat& format) {
        format.clearProperty(QTextFormat::FontPointSize);
        format.setProperty(QTextFormat::FontPixelSize, pixels);
    });
}

QColor EditField::selTextColor() const {
    const QTextCharFormat format = selectionFormat();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        return format.foreground().color();
    return fieldTextColor();
}

void EditField::setSelTextColor(const QColor& color) {
    changeSelectionFormat([&](QTextCharFormat& format) { format.setForeground(color); });
}

bool EditField::selBold() const {
    return wholeSelection([](const QTextCharFormat& format) { return format.fontWeight() > QFont::Medium; });
}

void EditField::setSelBold(bool bold) {
    changeSelectionFormat(
        [&](QTextCharFormat& format) { format.setFontWeight(bold ? QFont::Bold : QFont::Normal); });
}

bool EditField::selItalic() const {
    return wholeSelection([](const QTextCharFormat& format) { return format.fontItalic(); });
}

void EditField::setSelItalic(bool italic) {
    changeSelectionFormat([&](QTextCharFormat& format) { format.setFontItalic(italic); });
}

bool EditField::selUnderline() const {
    return wholeSelection([](const QTextCharFormat& format) { return format.fontUnderline(); });
}

void EditField::setSelUnderline(bool underline) {
    changeSelectionFormat([&](QTextCharFormat& format) { format.setFontUnderline(underline); });
}

void EditField::Event_Open() {
    Q_EMIT Open();
}

void EditField::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QTextEdit::showEvent(event);
}

void EditField::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    RunGuarded([this] { Q_EMIT GotFocus(); });
}

void EditField::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    RunGuarded([this] { Q_EMIT LostFocus(); });
}

void EditField::keyPressEvent(QKeyEvent* event) {
    if (!mMultiline && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->ignore(); // one line: the window's default button takes Return
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void EditField::insertFromMimeData(const QMimeData* source) {
    if (!mMultiline && source && source->hasText()) {
        QTextCursor cursor = textCursor();
        cursor.insertText(withoutLineEnds(source->text()));
        setTextCursor(cursor);
        return;
    }
    QTextEdit::insertFromMimeData(source);
}
