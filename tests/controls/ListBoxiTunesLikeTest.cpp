/*
 * Tests a striped list box: the defaults it settles on when first shown, row stripes drawn by row
 * number at pixel ratios 1 and 2, the selection highlight against a holder that paints cell
 * backgrounds, and the routing of action keys and modifier clicks. The fixture connects each
 * signal to a vector or counter and hooks onKeyDown, so each test compares what was raised with
 * what it expects. TestableStripedList only makes the protected CellCheckStatus callable.
 */
#include "controls/ListBoxiTunesLike.h"
#include "controls/FieldTestSupport.h"
#include "gui/Graphics.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Lets the tests call the class's protected operation.
class TestableStripedList : public ListBoxiTunesLike {
public:
    using ListBoxiTunesLike::CellCheckStatus;
    using ListBoxiTunesLike::ListBoxiTunesLike;
};

// A sound list as the action setup window lays it out: one column, no border, three rows, shown.
class StripedListFixture : public ::testing::Test {
protected:
    // The list has the window as its parent, so the unique_ptr that deletes the window also
    // deletes the list.
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        list = new TestableStripedList(window.get());
        list->setGeometry(10, 10, 200, 120);
        list->HasBorder(false);
        QObject::connect(list, &ListBoxiTunesLike::KeyAction,
                         [this](int code) { keyActions.push_back(code); });
        QObject::connect(list, &ListBoxiTunesLike::KeyActionDelete, [this] { ++deletes; });
        QObject::connect(list, &ListBox::CellAction,
                         [this](int row, int column) { cellActions.emplace_back(row, column); });
        QObject::connect(list, &ListBoxiTunesLike::CellCheckGlobalStatusChange,
                         [this](int column, bool value) { globalChanges.emplace_back(column, value); });
        // Each key that reaches the holder is recorded. The returned keyDownAnswer tells the list
        // whether the holder handled the key; true keeps it from going on to the window.
        list->onKeyDown = [this](const QString& key) {
            keyDowns.append(key);
            return keyDownAnswer;
        };
    }

    // Shows the window and lets the list settle: Qt shows or hides a scroll bar that is "as needed"
    // after the events of the showing.
    void show() {
        window->show();
        QCoreApplication::processEvents();
    }

    // Adds rows named "Sound 0", "Sound 1" and so on.
    void fill(int rows) {
        for (int row = 0; row < rows; ++row)
            list->AddRow(QStringLiteral("Sound %1").arg(row));
    }

    std::unique_ptr<QWidget> window;
    TestableStripedList* list = nullptr;
    std::vector<int> keyActions;
    int deletes = 0;
    std::vector<std::pair<int, int>> cellActions;
    std::vector<std::pair<int, bool>> globalChanges;
    QStringList keyDowns;
    bool keyDownAnswer = false;
};

} // namespace

TEST_F(StripedListFixture, OpeningSettlesTheLayoutsDefaults) {
    list->OddRowColor(QColor(10, 20, 30));
    show();
    // A row height of 16 and vertical grid lines of 2 are applied at opening, while the odd-row
    // colour set before showing is kept.
    EXPECT_EQ(list->DefaultRowHeight(), 16);
    EXPECT_EQ(list->GridLinesVertical(), 2);
    EXPECT_EQ(list->OddRowColor(), QColor(10, 20, 30));
    EXPECT_EQ(list->EvenRowColor(), QColor(255, 255, 255));

    auto* set = new ListBoxiTunesLike(window.get());
    set->DefaultRowHeight(20);
    set->GridLinesVertical(3);
    set->OddRowColor(QColor(0, 0, 0));
    set->show();
    EXPECT_EQ(set->DefaultRowHeight(), 20);
    EXPECT_EQ(set->GridLinesVertical(), 3);
    // The row height and grid set before showing are kept, but the black odd-row colour is
    // replaced by the default stripe colour.
    EXPECT_EQ(set->OddRowColor(), QColor(237, 243, 254));
}

TEST_F(StripedListFixture, RowsAreStripedByTheirNumberAlsoPastTheLastItem) {
    fill(3);
    show();
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = RenderViewport(list, ratio);
        // Right of the text, in the middle of each 16-pixel row; rows 3 to 6 hold no item.
        for (int row = 0; row < 7; ++row) {
            // x = 190 lies to the right of any text, and row * 16 + 8 is the middle of each row;
            // the point is scaled by the ratio to reach the device pixel.
            const QPoint at(190, row * 16 + 8);
            // Odd rows get the stripe colour and even rows white, also for rows 3 to 6, which hold
            // no item; 7 × 16 = 112 still fits in the 120-pixel list.
            EXPECT_EQ(image.pixelColor(at * ratio), row % 2 ? QColor(237, 243, 254) : QColor(255, 255, 255))
                << "row " << row;
        }
    }
}

TEST_F(StripedListFixture, SelectionHighlightsOverTheStripeUnlessTheHolderPaints) {
    fill(3);
    show();
    list->ListIndex(1);
    // Pixel (190, 24) is in the middle of row 1, which is selected.
    EXPECT_EQ(RenderViewport(list).pixelColor(190, 24), list->HighlightColor());
    std::vector<int> painted;
    list->onCellBackgroundPaint = [&](Graphics&, int row, int) {
        painted.push_back(row);
        return true;
    };
    // Once the holder reports that it painted the background, no highlight is drawn; its callback
    // draws nothing, so the row's stripe shows through.
    EXPECT_EQ(RenderViewport(list).pixelColor(190, 24), QColor(237, 243, 254));
    EXPECT_FALSE(painted.empty());
}

TEST_F(StripedListFixture, ActionKeysOnASelectedRowBecomeEventsOfTheirOwn) {
    fill(3);
    show();
    KeyArrivals arrivals(window.get());
    list->ListIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Enter);
    // The key decides, not its text.
    QTest::sendKeyEvent(QTest::Click, list, Qt::Key_Return, QStringLiteral("a"), Qt::NoModifier);
    // Return and Enter raise different codes, and a Return carrying the text "a" raises Return's
    // code, so the key decides and not its text.
    EXPECT_EQ(keyActions, (std::vector<int>{36, 76, 36}));
    QTest::keyClick(list, Qt::Key_Backspace);
    QTest::keyClick(list, Qt::Key_Delete);
    // Backspace and Delete both raise KeyActionDelete; none of these keys reach onKeyDown or the
    // window, and the selection stays on row 1.
    EXPECT_EQ(deletes, 2);
    EXPECT_EQ(keyDowns, QStringList());
    EXPECT_EQ(arrivals.count, 0);
    EXPECT_EQ(list->ListIndex(), 1);
}

TEST_F(StripedListFixture, ActionKeysWithoutSelectionGoToTheHoldersKeyDown) {
    fill(3);
    show();
    KeyArrivals arrivals(window.get());
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Backspace);
    // With no row selected, the same keys go to onKeyDown as the characters "\r" and "\b" and
    // raise no action signals.
    EXPECT_EQ(keyDowns, (QStringList{"\r", "\b"}));
    EXPECT_TRUE(keyActions.empty());
    EXPECT_EQ(deletes, 0);
    // Not handled: the keys go on.
    EXPECT_EQ(arrivals.count, 2);
    keyDownAnswer = true;
    QTest::keyClick(list, Qt::Key_Return);
    // Once the holder answers true, the key counts as handled and no longer reaches the window.
    EXPECT_EQ(arrivals.count, 2);
    // Other keys reach the holder on a selected row too.
    list->ListIndex(0);
    QTest::keyClick(list, 'q');
    EXPECT_EQ(keyDowns.last(), QStringLiteral("q"));
}

TEST_F(StripedListFixture, ModifierClicksSetTheWholeCheckBoxColumn) {
    list->ColumnCount(2);
    list->ColumnType(0, ListBox::kTypeCheckBox);
    fill(3);
    show();
    struct Case {
        Qt::KeyboardModifiers modifiers;
        int column;
        std::vector<bool> checks;
        std::vector<std::pair<int, bool>> global;
        std::vector<std::pair<int, int>> actions;
    };
    // The cases run in order on the same list, so the checks carry over: after Alt clears every
    // box, the plain click turns on only row 1 and raises CellAction(1, 0).
    const Case cases[] = {
        {Qt::ControlModifier, 0, {true, true, true}, {{0, true}}, {}},
        {Qt::AltModifier, 0, {false, false, false}, {{0, false}}, {}},
        {Qt::NoModifier, 0, {false, true, false}, {}, {{1, 0}}},
        // Not a check-box column: no action at all.
        {Qt::ControlModifier, 1, {false, true, false}, {}, {}},
        {Qt::NoModifier, 1, {false, true, false}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.modifiers.toInt()) + " column " + std::to_string(c.column));
        globalChanges.clear();
        cellActions.clear();
        ClickCell(list, 1, c.column, c.modifiers);
        std::vector<bool> checks;
        for (int row = 0; row < 3; ++row)
            checks.push_back(list->CellCheck(row, 0));
        EXPECT_EQ(checks, c.checks);
        EXPECT_EQ(globalChanges, c.global);
        EXPECT_EQ(cellActions, c.actions);
    }
}

TEST_F(StripedListFixture, CellCheckStatusOnAnEmptyListOnlyRaisesTheEvent) {
    show();
    list->CellCheckStatus(0, true);
    // On an empty list, only the global change event is raised; no rows are created and no cell
    // action follows.
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(globalChanges, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_TRUE(cellActions.empty());
}
