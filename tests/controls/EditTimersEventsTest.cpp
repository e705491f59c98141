/*
 * Drives EditTimersEvents, a styled text field, through its TE_ operations and checks the results
 * through EditField's selection getters: colour, font and size changes, style toggles, clearing
 * and selecting, the clipboard, RTF save and load, printing to PDF files, and text content in a
 * chosen encoding. The first fixture places the field in a shown, active window and gives it
 * focus, so key clicks edit and select text the way a user would. Dialog answers are queued in
 * dialogs() before the call that asks, and each request is recorded there for inspection. The
 * second fixture has no window and checks that event logs survive storage in an AppDocument.
 */
#include "controls/EditTimersEvents.h"

#include "foundation/FoundationFixture.h"
#include "platform/NewControl.h"
#include "platform/RuntimeException.h"
#include "storage/AppDocument.h"
#include "storage/TimerWindowStatus.h"

#include <QApplication>
#include <QClipboard>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <ostream>

// With this overload, a failing comparison of QString values prints the text in quotes rather than
// raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

class EditTimersEventsTest : public DialogFixture {
protected:
    // The assertion on focus stops the test here if activating the window did not take, before any
    // typing depends on it.
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        window.resize(400, 300);
        // The field has the window as its parent, so the window deletes it and the fixture never
        // does.
        field = new EditTimersEvents(&window);
        field->setGeometry(10, 10, 380, 280);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
    }

    // Types text into the field as the user does.
    void type(const QString& text) { QTest::keyClicks(field, text); }
    // Selects with the keyboard: from the start of the text, length characters.
    void selectWithKeys(int from, int length) {
        // Ctrl+Home puts the caret at the very start of the text, so positions count from there
        // even across lines; for example, selectWithKeys(5, 4) on "some text" selects "text".
        QTest::keyClick(field, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < from; ++i)
            QTest::keyClick(field, Qt::Key_Right);
        for (int i = 0; i < length; ++i)
            QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    }
    // Only builds an item for a path inside the temporary folder; the file need not exist yet.
    FolderItemPtr file(const QString& name) const { return FolderItem::fromPath(folder.filePath(name)); }
    static QByteArray contents(const FolderItemPtr& item) {
        QByteArray bytes;
        item->readAll(bytes);
        return bytes;
    }
    // The pages of a PDF file that Qt wrote.
    static int pdfPages(const FolderItemPtr& item) {
        // The lookahead counts each "/Type /Page" object but skips the "/Type /Pages" tree node.
        // Reading the bytes as Latin-1 keeps one character per byte, so the match works on binary
        // PDF content.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
        return static_cast<int>(QString::fromLatin1(contents(item)).count(page));
    }
    // An answer that accepts the print dialog and leaves the printer as it is, so printing goes on
    // with the setup's settings.
    static RecordingDialogService::PrinterAnswer confirm() {
        return [](QPrinter&) { return true; };
    }

    QWidget window;
    EditTimersEvents* field = nullptr;
    QTemporaryDir folder;
};

TEST_F(EditTimersEventsTest, ColorAsksWithThePromptFromTheSelectionsColour) {
    type("some text");
    selectWithKeys(5, 4);
    field->setSelTextColor(QColor(0, 0, 200));

    dialogs().colorAnswers.push_back(QColor(10, 150, 20));
    field->TE_Color();
    ASSERT_EQ(dialogs().colorRequests.size(), 1u);
    EXPECT_EQ(dialogs().colorRequests[0].prompt, "Choose a new color for the selected text");
    EXPECT_EQ(dialogs().colorRequests[0].initial, QColor(0, 0, 200));
    EXPECT_EQ(dialogs().colorRequests[0].parent, &window);
    EXPECT_EQ(field->selTextColor(), QColor(10, 150, 20));

    // Cancelled: nothing changes.
    field->TE_Color();
    // No answer was queued, which the recording service treats as a cancel: the request is still
    // recorded, but the colour stays as it was.
    EXPECT_EQ(dialogs().colorRequests.size(), 2u);
    EXPECT_EQ(field->selTextColor(), QColor(10, 150, 20));
    selectWithKeys(0, 4);
    // The first four characters were never selected, so they still show the field's own text
    // colour.
    EXPECT_EQ(field->selTextColor(), field->fieldTextColor());
}

TEST_F(EditTimersEventsTest, FontAndSizeSetTheSelection) {
    type("abcdef");
    selectWithKeys(2, 2);
    field->TE_Font("Courier New");
    field->TE_Size(24);
    EXPECT_EQ(field->selTextFont(), "Courier New");
    EXPECT_EQ(field->selTextSize(), 24);
    // The first two characters lie outside the earlier selection and keep the field's default font
    // and size.
    selectWithKeys(0, 2);
    EXPECT_NE(field->selTextFont(), "Courier New");
    EXPECT_NE(field->selTextSize(), 24);
}

TEST_F(EditTimersEventsTest, StyleTogglesInvertTheSelectionsFlag) {
    // Pairs each style operation with the EditField getter that reports it, so one loop body
    // covers bold, italic and underline.
    struct Toggle {
        void (EditTimersEvents::*operation)();
        bool (EditField::*flag)() const;
    };
    for (const Toggle toggle : {Toggle{&EditTimersEvents::TE_StyleBold, &EditField::selBold},
                                Toggle{&EditTimersEvents::TE_StyleItalic, &EditField::selItalic},
                                Toggle{&EditTimersEvents::TE_StyleUnderline, &EditField::selUnderline}}) {
        // Each round starts from fresh text, so a style set by an earlier toggle cannot carry
        // over.
        field->setText("one two");
        selectWithKeys(4, 3);
        (field->*toggle.operation)();
        EXPECT_TRUE((field->*toggle.flag)());
        selectWithKeys(0, 3);
        EXPECT_FALSE((field->*toggle.flag)());
        // A selection that has the style only in part gets it whole.
        selectWithKeys(2, 4);
        (field->*toggle.operation)();
        // Selection (2, 4) is "e tw", of which only "tw" was styled; one toggle styles it all, and
        // a second toggle removes the style from all of it.
        EXPECT_TRUE((field->*toggle.flag)());
        (field->*toggle.operation)();
        EXPECT_FALSE((field->*toggle.flag)());
    }
}

TEST_F(EditTimersEventsTest, PlainRemovesTheStylesAndKeepsColourFontAndSize) {
    type("styled");
    selectWithKeys(0, 6);
    field->TE_StyleBold();
    field->TE_StyleItalic();
    field->TE_StyleUnderline();
    field->setSelTextColor(QColor(200, 0, 0));
    field->TE_Font("Courier New");
    field->TE_Size(19);

    // Only the three style flags are cleared; the colour, font and size set just before must
    // survive.
    field->TE_StylePlain();
    EXPECT_FALSE(field->selBold());
    EXPECT_FALSE(field->selItalic());
    EXPECT_FALSE(field->selUnderline());
    EXPECT_EQ(field->selTextColor(), QColor(200, 0, 0));
    EXPECT_EQ(field->selTextFont(), "Courier New");
    EXPECT_EQ(field->selTextSize(), 19);
}

TEST_F(EditTimersEventsTest, ClearEmptiesTheWholeTextWhateverTheSelection) {
    QSignalSpy changes(field, &EditField::TextChange);
    type("first second");
    selectWithKeys(2, 3);
    field->TE_StyleBold();
    // The text goes whether or not there is a selection, and the change is reported through
    // TextChange.
    field->TE_Clear();
    EXPECT_EQ(field->text(), "");
    EXPECT_GT(changes.count(), 0);
    // The styles went with the text.
    type("x");
    field->TE_SelectAll();
    // Text typed after clearing is not bold, so the formatting was removed along with the
    // characters.
    EXPECT_FALSE(field->selBold());
}

TEST_F(EditTimersEventsTest, SelectAllSelectsEveryCharacter) {
    field->TE_SelectAll();
    EXPECT_EQ(field->selStart(), 0);
    // On an empty field, select-all gives start 0 and length 0.
    EXPECT_EQ(field->selLength(), 0);
    type("line one");
    QTest::keyClick(field, Qt::Key_Return);
    type("two");
    field->TE_SelectAll();
    EXPECT_EQ(field->selStart(), 0);
    // "line one" is 8 characters, Return adds 1 and "two" adds 3, giving 12; the line break reads
    // back as "\n".
    EXPECT_EQ(field->selLength(), 12);
    EXPECT_EQ(field->selText(), "line one\ntwo");
}

TEST_F(EditTimersEventsTest, CutCopyAndPasteGoThroughTheClipboard) {
    type("alpha beta");
    selectWithKeys(0, 5);
    field->TE_Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha");
    EXPECT_EQ(field->text(), "alpha beta");

    selectWithKeys(5, 5);
    field->TE_Cut();
    EXPECT_EQ(QApplication::clipboard()->text(), " beta");
    EXPECT_EQ(field->text(), "alpha");

    selectWithKeys(0, 1);
    field->TE_Paste();
    // Paste replaces the selection: with "a" selected in "alpha", inserting " beta" gives " beta"
    // followed by "lpha".
    EXPECT_EQ(field->text(), " betalpha");
}

TEST_F(EditTimersEventsTest, StyledFileKeepsTextAndStyles) {
    type("red bold");
    selectWithKeys(0, 3);
    field->setSelTextColor(QColor(220, 0, 0));
    selectWithKeys(4, 4);
    field->TE_StyleBold();
    field->TE_Size(20);

    const FolderItemPtr styled = file("log.rtf");
    field->TE_SaveStyled(styled);
    // The saved file starts with an RTF header, so it is written as RTF rather than plain text.
    EXPECT_TRUE(contents(styled).startsWith("{\\rtf1"));

    EditTimersEvents copy;
    copy.setText("to be replaced");
    // Loading replaces the earlier text entirely; the checks below find the colour on "red" and
    // bold at size 20 on "bold".
    copy.TE_LoadStyled(styled);
    EXPECT_EQ(copy.text(), "red bold");
    copy.setSelStart(0);
    copy.setSelLength(3);
    EXPECT_EQ(copy.selTextColor(), QColor(220, 0, 0));
    EXPECT_FALSE(copy.selBold());
    copy.setSelStart(4);
    copy.setSelLength(4);
    EXPECT_TRUE(copy.selBold());
    EXPECT_EQ(copy.selTextSize(), 20);
}

TEST_F(EditTimersEventsTest, EmptyTextIsSavedAsAnEmptyFileAndNilFilesAreIgnored) {
    const FolderItemPtr existing = file("old.rtf");
    ASSERT_TRUE(existing->writeAll("{\\rtf1 old content}"));
    // An empty field overwrites an existing file with zero bytes rather than deleting it.
    field->TE_SaveStyled(existing);
    EXPECT_TRUE(existing->exists());
    EXPECT_TRUE(contents(existing).isEmpty());

    // An empty file that cannot be made is no error.
    EXPECT_NO_THROW(field->TE_SaveStyled(file("missing/folder/x.rtf")));
    // A null item is ignored without an exception.
    EXPECT_NO_THROW(field->TE_SaveStyled(nullptr));

    // Reading the empty file gives an empty text.
    field->setText("something");
    // An empty file loads as empty text and replaces what the field held.
    field->TE_LoadStyled(existing);
    EXPECT_EQ(field->text(), "");
}

TEST_F(EditTimersEventsTest, FailureToWriteATextReachesTheCaller) {
    type("text");
    // Unlike an empty save, writing text to a path that cannot be created throws RuntimeException
    // out to the caller.
    EXPECT_THROW(field->TE_SaveStyled(file("missing/folder/x.rtf")), RuntimeException);
}

TEST_F(EditTimersEventsTest, LoadingNothingChangesNothing) {
    type("kept");
    // Neither a null item nor a file that does not exist changes the current text.
    field->TE_LoadStyled(nullptr);
    field->TE_LoadStyled(file("does-not-exist.rtf"));
    EXPECT_EQ(field->text(), "kept");

    // A file in another form is its text.
    const FolderItemPtr plain = file("plain.txt");
    ASSERT_TRUE(plain->writeAll(QStringLiteral("caf\u00e9 {plain}").toUtf8()));
    // The bytes are not RTF, so they are read as UTF-8 text here, with the braces kept as literal
    // characters.
    field->TE_LoadStyled(plain);
    EXPECT_EQ(field->text(), QStringLiteral("caf\u00e9 {plain}"));
}

TEST_F(EditTimersEventsTest, PageSetupIsKeptAndNilIgnored) {
    // There is no page setup until one is given or a print creates one.
    EXPECT_EQ(field->TE_PrintSetup(), nullptr);
    const auto setup = std::make_shared<PrinterSetup>();
    field->TE_PrintSetup(setup);
    EXPECT_EQ(field->TE_PrintSetup(), setup);
    // Passing nullptr leaves the current setup in place; it does not clear it.
    field->TE_PrintSetup(nullptr);
    EXPECT_EQ(field->TE_PrintSetup(), setup);
    const auto other = std::make_shared<PrinterSetup>();
    field->TE_PrintSetup(other);
    EXPECT_EQ(field->TE_PrintSetup(), other);
}

TEST_F(EditTimersEventsTest, PrintOnAnEmptyFieldDoesNothing) {
    // Printing an empty field, with or without the dialog, shows no dialog and creates no page
    // setup.
    field->TE_Print(true);
    field->TE_Print(false);
    EXPECT_TRUE(dialogs().printRequests.empty());
    EXPECT_EQ(field->TE_PrintSetup(), nullptr);
}

TEST_F(EditTimersEventsTest, CancelledPrintDialogStillLeavesAPageSetup) {
    type("to print");
    field->TE_Print(true); // no answer: the user cancels
    ASSERT_EQ(dialogs().printRequests.size(), 1u);
    EXPECT_EQ(dialogs().printRequests[0].parent, &window);
    const PrinterSetupPtr created = field->TE_PrintSetup();
    // The cancelled print still created a page setup and left it on the field.
    ASSERT_NE(created, nullptr);

    // The setup made by the first print is used from then on.
    created->setOutputFileName(folder.filePath("second.pdf"));
    dialogs().printAnswers.push_back(confirm());
    field->TE_Print(true);
    EXPECT_EQ(field->TE_PrintSetup(), created);
    ASSERT_EQ(dialogs().printRequests.size(), 2u);
    // The dialog receives the output file name from the stored setup, and the accepted print
    // writes a one-page PDF there.
    EXPECT_EQ(dialogs().printRequests[1].outputFileName, folder.filePath("second.pdf"));
    EXPECT_EQ(pdfPages(file("second.pdf")), 1);
}

TEST_F(EditTimersEventsTest, PrintsTheWholeTextPageByPage) {
    const auto setup = std::make_shared<PrinterSetup>();
    setup->setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Point));
    setup->setOutputFileName(folder.filePath("log.pdf"));
    field->TE_PrintSetup(setup);
    field->setTextSize(12);
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    field->setText(lines.join('\n'));

    // With false, printing goes straight out without a dialog, using the setup's A5 layout and
    // output file.
    field->TE_Print(false); // straight to the printer
    EXPECT_TRUE(dialogs().printRequests.empty());
    // 150 lines of about 14 points on pages of 555 printable points: several pages, every line on one.
    const int pages = pdfPages(file("log.pdf"));
    // 150 lines at about 14 points is about 2100 points, and 2100 / 555 is about 3.8, so at least
    // 4 pages; the upper bound leaves room for differences in font metrics.
    EXPECT_GE(pages, 4);
    EXPECT_LE(pages, 6);

    // The dialog's page layout is the setup's.
    dialogs().printAnswers.push_back([](QPrinter& printer) {
        printer.setOutputFileName(printer.outputFileName() + ".2.pdf");
        return true;
    });
    field->TE_Print(true);
    ASSERT_EQ(dialogs().printRequests.size(), 1u);
    EXPECT_EQ(dialogs().printRequests[0].pageLayout.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(pdfPages(file("log.pdf.2.pdf")), pages);
}

TEST_F(EditTimersEventsTest, ContentInAnEncoding) {
    EXPECT_EQ(field->TE_Content(QStringConverter::Utf8), "");
    const QString text = QStringLiteral("caf\u00e9 \u20ac \u4e2d");
    field->setText(text);
    struct Case {
        std::optional<QStringConverter::Encoding> encoding;
        QString expected;
    };
    // Every case expects the field's text unchanged, so the encoding never alters what TE_Content
    // returns for these inputs, whether or not it can represent every character.
    for (const Case& c :
         {Case{std::nullopt, text}, Case{QStringConverter::Utf16, text}, Case{QStringConverter::Utf8, text},
          Case{QStringConverter::Utf32BE, text},
          // Latin-1 cannot carry the euro sign and the Chinese: the text is unchanged.
          Case{QStringConverter::Latin1, text},
          // A value past the last encoding that the type can still hold: no converter knows it.
          Case{static_cast<QStringConverter::Encoding>(15), text}})
        EXPECT_EQ(field->TE_Content(c.encoding), c.expected);

    field->setText(QStringLiteral("caf\u00e9"));
    EXPECT_EQ(field->TE_Content(QStringConverter::Latin1), QStringLiteral("caf\u00e9"));
}

TEST_F(EditTimersEventsTest, OperationsThroughTheInterface) {
    // The same operations are reached through the TextEditInterface reference; copy, clear and
    // paste together give back "abc".
    TextEditInterface& target = *field;
    type("abc");
    target.TE_SelectAll();
    target.TE_StyleBold();
    EXPECT_TRUE(field->selBold());
    target.TE_Copy();
    target.TE_Clear();
    target.TE_Paste();
    EXPECT_EQ(field->text(), "abc");
}

// Event-log entries as the timer window writes them: a bold heading line and the message.
void writeEntries(EditTimersEvents& log, int count) {
    // The cursor starts at the beginning of the document and moves past each insertion, so entries
    // appear in the order they are written.
    QTextCursor cursor(log.document());
    for (int i = 0; i < count; ++i) {
        QTextCharFormat heading;
        heading.setFontWeight(QFont::Bold);
        cursor.insertText(
            QStringLiteral("Countdown-Tuesday, 3 March 2026 10:%1:00\n").arg(i, 2, 10, QLatin1Char('0')),
            heading);
        QTextCharFormat message;
        // Odd entries get a blue message; entry 1 is the one the round-trip test checks for that
        // colour.
        if (i % 2)
            message.setForeground(QColor(0, 0, 180));
        cursor.insertText(QStringLiteral("Registered Event: Time Over \u2014 caf\u00e9 {%1}\n\n\n").arg(i),
                          message);
    }
}

// No window and no dialogs here: the fields are created without a parent and never shown.
class EditTimersEventsDocumentTest : public FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    FolderItemPtr item(const QString& name) const { return FolderItem::fromPath(folder.filePath(name)); }
    QTemporaryDir folder;
};

// The log is stored as RTF under "Kitchen" and read back from "Kitchen.tmr", so the test expects
// store to add that suffix.
TEST_F(EditTimersEventsDocumentTest, EventLogGoesThroughTheTimerDocumentUnchanged) {
    EditTimersEvents log;
    writeEntries(log, 3);
    const auto document = NewObject<AppDocument>();
    document->eventsLog(log.styledTextRtf());
    ASSERT_TRUE(document->store(Variant(item("Kitchen"))));

    const auto loaded = NewObject<AppDocument>(item("Kitchen.tmr"));
    EditTimersEvents reloaded;
    ASSERT_TRUE(reloaded.setStyledTextRtf(loaded->eventsLog()));
    EXPECT_EQ(reloaded.text(), log.text());
    // The reloaded field must produce exactly the same RTF string, not only the same text.
    EXPECT_EQ(reloaded.styledTextRtf(), log.styledTextRtf());
    reloaded.setSelStart(0);
    // The first nine characters are "Countdown" in the bold heading of entry 0.
    reloaded.setSelLength(9);
    EXPECT_TRUE(reloaded.selBold());
    // This locates the message line of entry 1, which is written without bold and in blue.
    const int second =
        reloaded.text().indexOf(QStringLiteral("Registered Event: Time Over \u2014 caf\u00e9 {1}"));
    reloaded.setSelStart(second);
    reloaded.setSelLength(10);
    EXPECT_FALSE(reloaded.selBold());
    EXPECT_EQ(reloaded.selTextColor(), QColor(0, 0, 180));
}

TEST_F(EditTimersEventsDocumentTest, PreviousFormatLogLoadsIntoTheField) {
    const QString plain =
        QStringLiteral("Countdown-Monday\nRegistered Event: {Start}\tcaf\u00e9 \u20ac \U0001F600\n\\end\n");
    EditTimersEvents log;
    // The text must round-trip through plainTextToRtf: braces, a backslash, a tab and a character
    // outside the Basic Multilingual Plane all come back unchanged.
    ASSERT_TRUE(log.setStyledTextRtf(AppDocument::plainTextToRtf(plain)));
    EXPECT_EQ(log.text(), plain);

    // A previous-format package: its plain log is converted on reading, and saved from the field as
    // the new RTF log.
    std::filesystem::create_directories(folder.filePath("old.tmr").toStdString());
    ASSERT_TRUE(item("old.tmr/WDInfo.xml")
                    ->writeAll("<?xml version=\"1.0\"?>\n<WINDOW><TITLE VALUE=\"Old\"/></WINDOW>\n"));
    // This older package keeps its log as plain text in Info, with carriage returns between lines;
    // reading it gives "\n" line breaks.
    ASSERT_TRUE(item("old.tmr/Info")->writeAll("first line\rsecond {line}\r"));
    const auto document = NewObject<AppDocument>(item("old.tmr"));
    EditTimersEvents field;
    ASSERT_TRUE(field.setStyledTextRtf(document->eventsLog()));
    EXPECT_EQ(field.text(), "first line\nsecond {line}\n");

    // Storing back into the same package and reloading gives the same text, now read from the RTF
    // log.
    document->eventsLog(field.styledTextRtf());
    ASSERT_TRUE(document->store(Variant(item("old.tmr"))));
    EditTimersEvents reloaded;
    ASSERT_TRUE(reloaded.setStyledTextRtf(NewObject<AppDocument>(item("old.tmr"))->eventsLog()));
    EXPECT_EQ(reloaded.text(), "first line\nsecond {line}\n");
}

} // namespace
