/*
 * Tests EditField, a text edit with selection, style, focus and design properties, using a Holder
 * window with two fields that records the keys the fields pass on. The fixture shows the holder,
 * makes it active and focuses the first field, so key clicks reach that field. Tests cover
 * TextChange counts, selection clamping, per-run styles, single-line behaviour and RTF round
 * trips. They also cover how large texts are laid out: the wrap mode, shaping and layout cache
 * follow from the longest word, and a whole styled text arrives as one content change.
 */
#include "gui/EditField.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <ostream>

// Lets gtest print QString values in failure messages as quoted text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A window holding two fields; it records the keys that its fields leave to it.
class Holder : public QWidget {
public:
    Holder() {
        resize(400, 300);
        first.setGeometry(10, 10, 300, 100);
        second.setGeometry(10, 150, 300, 100);
    }
    EditField first{this};
    EditField second{this};
    QList<int> keysLeftToWindow;

protected:
    // A key ends up here only when the focused field does not take it, which is how tests see what
    // a field leaves to its window.
    void keyPressEvent(QKeyEvent* event) override { keysLeftToWindow.append(event->key()); }
};

class EditFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        holder.show();
        QApplication::setActiveWindow(&holder);
        holder.first.setFocus();
        // Keyboard input in every test relies on the first field having focus; ASSERT stops the
        // test at once if it does not.
        ASSERT_TRUE(holder.first.hasFocus());
    }
    EditField& field() { return holder.first; }
    // Selects characters with the keyboard: from the start of the text, length characters.
    void selectWithKeys(int from, int length) {
        // Ctrl+Home moves the cursor to the start of the text. Right then moves past from
        // characters, and Shift+Right extends the selection by length characters; a paragraph end
        // counts as one step.
        QTest::keyClick(&field(), Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < from; ++i)
            QTest::keyClick(&field(), Qt::Key_Right);
        for (int i = 0; i < length; ++i)
            QTest::keyClick(&field(), Qt::Key_Right, Qt::ShiftModifier);
    }

    Holder holder;
};

TEST_F(EditFieldTest, TextChangeIsRaisedForTypingCodeAndStyleChanges) {
    QSignalSpy changes(&field(), &EditField::TextChange);
    QTest::keyClicks(&field(), "abc");
    EXPECT_EQ(field().text(), "abc");
    // Each typed character raises one TextChange, setText adds one, and setSelBold on a selection
    // adds one more. setSelText may raise more than one, hence "at least 6".
    EXPECT_EQ(changes.count(), 3);

    field().setText("new text");
    EXPECT_EQ(changes.count(), 4);

    selectWithKeys(0, 3);
    field().setSelBold(true);
    EXPECT_EQ(changes.count(), 5);
    field().setSelText("old");
    EXPECT_EQ(field().text(), "old text");
    EXPECT_GE(changes.count(), 6);
}

TEST_F(EditFieldTest, SelectionFollowsTheKeysAndCanBeSetByCode) {
    QTest::keyClicks(&field(), "hello world");
    selectWithKeys(6, 5);
    EXPECT_EQ(field().selStart(), 6);
    EXPECT_EQ(field().selLength(), 5);
    EXPECT_EQ(field().selText(), "world");

    // setSelStart collapses the selection to length 0. A length past the end is cut: from 2 in the
    // 11-character text, 9 remain. Starts below 0 become 0, and starts past the end become 11.
    field().setSelStart(2);
    EXPECT_EQ(field().selStart(), 2);
    EXPECT_EQ(field().selLength(), 0);
    field().setSelLength(100); // cut at the end of the text
    EXPECT_EQ(field().selLength(), 9);
    field().setSelStart(-5);
    EXPECT_EQ(field().selStart(), 0);
    field().setSelStart(500);
    EXPECT_EQ(field().selStart(), 11);

    // Typing replaces the selection.
    selectWithKeys(0, 5);
    QTest::keyClicks(&field(), "HELLO");
    EXPECT_EQ(field().text(), "HELLO world");
}

TEST_F(EditFieldTest, SelectedTextJoinsParagraphsWithLineEnds) {
    field().setText("one\ntwo");
    // The paragraph end counts as one character, so 3 + 1 + 3 = 7; five characters from 1 span the
    // line end.
    EXPECT_EQ(field().textLength(), 7);
    selectWithKeys(1, 5);
    EXPECT_EQ(field().selText(), "ne\ntw");
}

TEST_F(EditFieldTest, SelectionStylesAreReadForTheWholeSelectionAndWrittenPerRun) {
    field().setText("plain bold");
    // Characters 6 to 9 are "bold". The later selection from 4 to 7 covers both plain and bold
    // text, so bold reads false while size and colour come from its first, plain character.
    selectWithKeys(6, 4);
    field().setSelBold(true);
    field().setSelTextColor(QColor(200, 0, 0));
    field().setSelTextSize(20);
    field().setSelTextFont("Courier New");
    EXPECT_TRUE(field().selBold());
    EXPECT_EQ(field().selTextColor(), QColor(200, 0, 0));
    EXPECT_EQ(field().selTextSize(), 20);
    EXPECT_EQ(field().selTextFont(), "Courier New");

    // A selection that is bold only in part is not bold; font, size and colour are its first
    // character's.
    selectWithKeys(4, 4);
    EXPECT_FALSE(field().selBold());
    EXPECT_EQ(field().selTextSize(), field().textSize());
    EXPECT_EQ(field().selTextColor(), field().fieldTextColor());

    // Italic and underline on the part keep the bold and colour of the bold run.
    field().setSelItalic(true);
    field().setSelUnderline(true);
    selectWithKeys(6, 2);
    EXPECT_TRUE(field().selItalic());
    EXPECT_TRUE(field().selUnderline());
    EXPECT_TRUE(field().selBold());
    EXPECT_EQ(field().selTextColor(), QColor(200, 0, 0));
    EXPECT_EQ(field().selTextSize(), 20);
}

TEST_F(EditFieldTest, StylesSetWithNothingSelectedApplyToWhatIsTypedNext) {
    QTest::keyClicks(&field(), "a");
    // With only a cursor after "a", bold and size 30 apply to the next typed character: "b" reads
    // bold at 30, while "a" at position 0 stays plain.
    field().setSelBold(true);
    field().setSelTextSize(30);
    EXPECT_TRUE(field().selBold());
    QTest::keyClicks(&field(), "b");
    selectWithKeys(1, 1);
    EXPECT_TRUE(field().selBold());
    EXPECT_EQ(field().selTextSize(), 30);
    selectWithKeys(0, 1);
    EXPECT_FALSE(field().selBold());
}

TEST_F(EditFieldTest, FocusChangesRaiseGotFocusAndLostFocus) {
    QSignalSpy firstGot(&holder.first, &EditField::GotFocus);
    QSignalSpy firstLost(&holder.first, &EditField::LostFocus);
    QSignalSpy secondGot(&holder.second, &EditField::GotFocus);

    // Clicking in the second field's viewport moves focus, so the first field loses it once and
    // the second gets it once; clicking back gives the first field its GotFocus.
    QTest::mouseClick(holder.second.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(holder.second.hasFocus());
    EXPECT_EQ(firstLost.count(), 1);
    EXPECT_EQ(secondGot.count(), 1);

    QTest::mouseClick(holder.first.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(firstGot.count(), 1);
}

TEST_F(EditFieldTest, OpenIsRaisedOnce) {
    // A separate field outside the holder: Open fires once even though the field is shown twice
    // and open() is called directly.
    EditField field;
    QSignalSpy opens(&field, &EditField::Open);
    field.show();
    field.hide();
    field.show();
    field.open();
    EXPECT_EQ(opens.count(), 1);
}

TEST_F(EditFieldTest, MultiLineFieldTakesReturn) {
    QTest::keyClicks(&field(), "a");
    QTest::keyClick(&field(), Qt::Key_Return);
    QTest::keyClicks(&field(), "b");
    EXPECT_EQ(field().text(), "a\nb");
    EXPECT_TRUE(holder.keysLeftToWindow.isEmpty());
}

TEST_F(EditFieldTest, SingleLineFieldLeavesReturnToTheWindowAndPastesLineEndsAsBlanks) {
    // setMultiline(false) turns off wrapping and both scroll bars, and keeps refusing a vertical
    // scroll bar afterwards.
    field().setMultiline(false);
    EXPECT_EQ(field().lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(field().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(field().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    field().setScrollbarVertical(true); // one line never scrolls
    EXPECT_FALSE(field().scrollbarVertical());

    QTest::keyClicks(&field(), "a");
    QTest::keyClick(&field(), Qt::Key_Return);
    QTest::keyClick(&field(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(field().text(), "a");
    // Return and keypad Enter reach the holder in that order, and the text stays "a".
    EXPECT_EQ(holder.keysLeftToWindow, (QList<int>{Qt::Key_Return, Qt::Key_Enter}));

    // Each of \n, \r\n and \r in the pasted text becomes a single blank; setText applies the same
    // rule.
    QApplication::clipboard()->setText("one\ntwo\r\nthree\rfour");
    QTest::keyClick(&field(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field().text(), "aone two three four");

    field().setText("x\ny");
    EXPECT_EQ(field().text(), "x y");
}

TEST_F(EditFieldTest, PlainFieldPastesOnlyText) {
    // With styling off, a paste takes the plain text out of clipboard data that also holds HTML,
    // so the pasted word is not bold.
    field().setStyled(false);
    auto* data = new QMimeData;
    data->setHtml("<b>bold</b>");
    data->setText("bold");
    QApplication::clipboard()->setMimeData(data);
    QTest::keyClick(&field(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field().text(), "bold");
    field().setSelStart(0);
    field().setSelLength(4);
    EXPECT_FALSE(field().selBold());
}

TEST_F(EditFieldTest, ReadOnlyFieldIgnoresTyping) {
    field().setText("fixed");
    field().setReadOnly(true);
    QTest::keyClicks(&field(), "xyz");
    EXPECT_EQ(field().text(), "fixed");
}

TEST_F(EditFieldTest, DesignSettings) {
    field().setBorder(false);
    EXPECT_FALSE(field().border());
    field().setBorder(true);
    EXPECT_TRUE(field().border());
    field().setScrollbarVertical(true);
    EXPECT_EQ(field().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    field().setScrollbarVertical(false);
    EXPECT_EQ(field().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    field().setTextFont("Courier New");
    field().setTextSize(17);
    EXPECT_EQ(field().textFont(), "Courier New");
    EXPECT_EQ(field().textSize(), 17);
    // The text size is in pixels: the document's default font gets pixelSize 17, which text
    // without a size of its own uses.
    EXPECT_EQ(field().document()->defaultFont().pixelSize(), 17); // unstyled text takes it

    field().setFieldTextColor(QColor(1, 2, 3));
    field().setBackColor(QColor(250, 240, 230));
    EXPECT_EQ(field().fieldTextColor(), QColor(1, 2, 3));
    EXPECT_EQ(field().backColor(), QColor(250, 240, 230));
    field().setText("x");
    field().setSelLength(1);
    // Text with no colour of its own reads back with the field's text colour.
    EXPECT_EQ(field().selTextColor(), QColor(1, 2, 3));
}

TEST_F(EditFieldTest, StyledTextAsRtfReadsBackAndRefusesOtherText) {
    field().setText("old text");
    field().setSelStart(3);
    // The holder hears of the new text once, when it is in and the cursor at its start.
    QList<QPair<QString, int>> heard;
    QObject::connect(&field(), &EditField::TextChange, [&] {
        heard.append({field().text(), field().selStart()});
    });
    // The RTF makes "head" bold, then breaks the paragraph, then puts "green" in colour 1 of its
    // colour table. TextChange fires once, with the text in place and the cursor at 0.
    ASSERT_TRUE(field().setStyledTextRtf(
        "{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}\\b head\\b0\\par\\cf1 green}"));
    EXPECT_EQ(heard, (QList<QPair<QString, int>>{{"head\ngreen", 0}}));
    EXPECT_EQ(field().text(), "head\ngreen");
    EXPECT_EQ(field().selStart(), 0);
    field().setSelLength(4);
    EXPECT_TRUE(field().selBold());

    // Read into a second field, the field's own RTF keeps the colour on "green", characters 5 to
    // 9, and no bold there.
    const QString rtf = field().styledTextRtf();
    EditField copy;
    ASSERT_TRUE(copy.setStyledTextRtf(rtf));
    EXPECT_EQ(copy.text(), "head\ngreen");
    copy.setSelStart(5);
    copy.setSelLength(5);
    EXPECT_EQ(copy.selTextColor(), QColor(0, 128, 0));
    EXPECT_FALSE(copy.selBold());

    copy.setSelStart(2);
    // Text that is not RTF is refused and leaves both the text and the cursor as they were, while
    // an empty string is accepted and clears the field.
    EXPECT_FALSE(copy.setStyledTextRtf("not rtf"));
    EXPECT_EQ(copy.text(), "head\ngreen");
    EXPECT_EQ(copy.selStart(), 2);
    EXPECT_TRUE(copy.setStyledTextRtf(""));
    EXPECT_EQ(copy.text(), "");
}

TEST_F(EditFieldTest, FontNamedByTheTextIsReadWrittenAndReplacedByTheChosenOne) {
    // Text naming a font installed nowhere reads back as naming it; a font chosen for part of it
    // replaces that name there, and only there.
    ASSERT_TRUE(field().setStyledTextRtf("{\\rtf1{\\fonttbl{\\f0 Nowhere Sans;}}\\f0 missing chosen}"));
    // The first 7 characters are "missing", and characters 8 to 13 are "chosen".
    field().setSelLength(7);
    EXPECT_EQ(field().selTextFont(), "Nowhere Sans");
    field().setSelStart(8);
    field().setSelLength(6);
    field().setSelTextFont("Courier New");
    EXPECT_EQ(field().selTextFont(), "Courier New");

    EditField copy;
    ASSERT_TRUE(copy.setStyledTextRtf(field().styledTextRtf()));
    copy.setSelLength(7);
    EXPECT_EQ(copy.selTextFont(), "Nowhere Sans");
    copy.setSelStart(8);
    copy.setSelLength(6);
    EXPECT_EQ(copy.selTextFont(), "Courier New");
}

// A paragraph of count runs of text in three styles that take turns.
QString styledParagraph(int count, const QString& separator) {
    // Each run is "r" plus the separator, and the styles cycle through bold, italic and colour 1,
    // with the colour reset after every third run. With " " as the separator, count runs make 2 ×
    // count characters: 10000 runs give 20000.
    static const QString kStyles[] = {"\\b ", "\\b0\\i ", "\\i0\\cf1 "};
    QString runs;
    for (int i = 0; i < count; ++i)
        runs += kStyles[i % 3] + "r" + separator + (i % 3 == 2 ? "\\cf0 " : "");
    return "{\\rtf1{\\colortbl;\\red0\\green0\\blue180;}" + runs + "}";
}

// A text that wraps anywhere (a word of thousands of characters) is laid out without OpenType
// shaping and its long paragraphs keep their glyphs, which makes its layout several times cheaper;
// a text of real words is shaped as usual, also after such a text.
void expectLayoutFor(const EditField& field, QTextOption::WrapMode wrap, const QString& text) {
    // Only WrapAnywhere expects PreferNoShaping on the default font and an enabled layout cache on
    // blocks longer than 1000 characters; any other wrap mode expects neither.
    const bool anywhere = wrap == QTextOption::WrapAnywhere;
    EXPECT_EQ(field.document()->defaultFont().styleStrategy() == QFont::PreferNoShaping, anywhere)
        << text.left(60).toStdString();
    for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() > 1000) {
            EXPECT_EQ(block.layout()->cacheEnabled(), anywhere) << text.left(60).toStdString();
        }
    }
}

TEST_F(EditFieldTest, StyledTextComesInAsOneChangeWhateverItsRuns) {
    field().setText("old text");
    int changes = 0;
    QObject::connect(field().document(), &QTextDocument::contentsChange, [&] { ++changes; });
    ASSERT_TRUE(field().setStyledTextRtf(styledParagraph(10000, " ")));
    // One change takes the old text out, one brings the new in: the field lays the paragraph out
    // once, not once for each run.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(field().document()->blockCount(), 1);
    EXPECT_EQ(field().textLength(), 20000);
    // The runs share the formats of their three looks.
    int charFormats = 0;
    // Only character formats are counted; at most 5 means the 10000 runs reuse a few shared
    // formats rather than one each.
    for (const QTextFormat& format : field().document()->allFormats())
        charFormats += format.isCharFormat() ? 1 : 0;
    EXPECT_LE(charFormats, 5);
}

TEST_F(EditFieldTest, StyledTextWithAWordLongerThanAnyRealOneWrapsAnywhere) {
    // A word of thousands of characters would be measured to its end again for every line it
    // fills; real text, a long address included, keeps wrapping at word boundaries.
    const QString address = "{\\rtf1 see http://example.org/" + QString(900, QLatin1Char('a')) + " now}";
    struct Case {
        QString rtf;
        QTextOption::WrapMode wrap;
    };
    // Spaced runs and the 900-character address wrap at word boundaries. Unspaced runs form one
    // 3000-character word, and a 5000-character word in a second paragraph also wraps anywhere.
    // The short text between the two unspaced cases, and the empty text at the end, check that the
    // field goes back to normal wrapping.
    const Case cases[] = {
        {styledParagraph(3000, " "), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {address, QTextOption::WrapAtWordBoundaryOrAnywhere},
        {styledParagraph(3000, ""), QTextOption::WrapAnywhere},
        {"{\\rtf1 short\\par " + QString(5000, QLatin1Char('x')) + "}", QTextOption::WrapAnywhere},
        {"{\\rtf1 short words}", QTextOption::WrapAtWordBoundaryOrAnywhere},
        {styledParagraph(3000, ""), QTextOption::WrapAnywhere},
        {"", QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(field().setStyledTextRtf(c.rtf));
        EXPECT_EQ(field().wordWrapMode(), c.wrap) << c.rtf.left(60).toStdString();
        expectLayoutFor(field(), c.wrap, c.rtf);
    }
}

TEST_F(EditFieldTest, PlainTextWithAWordLongerThanAnyRealOneWrapsAnywhereAndComesInAsOneChange) {
    // The same rule as for styled text: the sheets' message, body and argument fields are given
    // their texts plain.
    field().setMultiline(true);
    const QString address = "see http://example.org/" + QString(900, QLatin1Char('a')) + " now";
    struct Case {
        QString text;
        QTextOption::WrapMode wrap;
    };
    // Two 600-character words in separate paragraphs, and the 900-character address, keep word
    // wrapping, while a single 3000-character word wraps anywhere; so the limit lies above 900 and
    // at or below 3000 characters.
    const Case cases[] = {
        {QString(5000, QLatin1Char('x')), QTextOption::WrapAnywhere},
        {"short words", QTextOption::WrapAtWordBoundaryOrAnywhere},
        {address, QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"first line\n" + QString(5000, QLatin1Char('y')), QTextOption::WrapAnywhere},
        {QString(600, QLatin1Char('z')) + "\n" + QString(600, QLatin1Char('z')),
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {QString(3000, QLatin1Char('w')), QTextOption::WrapAnywhere},
        {"", QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    for (const Case& c : cases) {
        // A fresh spy for each case: setText must raise TextChange exactly once and keep the text
        // exactly as given.
        QSignalSpy changes(&field(), &EditField::TextChange);
        field().setText(c.text);
        EXPECT_EQ(field().wordWrapMode(), c.wrap) << c.text.left(60).toStdString();
        EXPECT_EQ(field().toPlainText(), c.text) << c.text.left(60).toStdString();
        EXPECT_EQ(changes.count(), 1) << c.text.left(60).toStdString();
        expectLayoutFor(field(), c.wrap, c.text);
    }
}

} // namespace
