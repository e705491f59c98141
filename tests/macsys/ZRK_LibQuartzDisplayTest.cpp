/*
 * Tests the cursor helpers of ZRK_LibQuartzDisplay against a recording cursor service that keeps
 * each call as text, in order. cursorMoveTo hides the cursor, detaches it from the mouse, reads
 * the main display id and moves the cursor on that display, then reattaches and shows it. The
 * tests check which steps each failure skips, and that a cursor once hidden is shown again even
 * when a later step fails. A missing function gives a fixed value in place of a status.
 */
#include "macsys/ZRK_LibQuartzDisplay.h"
#include "macsys/RecordingCursorService.h"

#include <gtest/gtest.h>

using namespace ZRK_LibQuartzDisplay;

namespace {
class QuartzDisplay : public ::testing::Test {
protected:
    std::shared_ptr<RecordingCursorService> cursor = std::make_shared<RecordingCursorService>();
    // The point sent to the move, which appears in the calls as 795,595.
    const ZRK_LibQuartzHeader::CGPoint corner{795, 595};

    void SetUp() override {
        CursorService::setCurrent(cursor);
        // Display id 7 then appears in the move call, showing that the move targets the id
        // mainDisplayID returned.
        cursor->displayID = 7;
    }
    void TearDown() override { CursorService::setCurrent(nullptr); }
};
} // namespace

TEST_F(QuartzDisplay, MoveHidesDetachesMovesAttachesAndShows) {
    EXPECT_TRUE(cursorMoveTo(corner));
    EXPECT_EQ(cursor->calls, QStringList({"hide 0", "associate false", "mainDisplayID", "move 7 795,595",
                                          "associate true", "show 0"}));
}

TEST_F(QuartzDisplay, AFailedHideTouchesNothingElse) {
    cursor->hideStatus = 1000;
    EXPECT_FALSE(cursorMoveTo(corner));
    EXPECT_EQ(cursor->calls, QStringList{"hide 0"});
}

TEST_F(QuartzDisplay, AFailedDetachSkipsTheMoveButShowsTheCursorAgain) {
    cursor->detachStatus = 1000;
    EXPECT_FALSE(cursorMoveTo(corner));
    EXPECT_EQ(cursor->calls, QStringList({"hide 0", "associate false", "associate true", "show 0"}));
}

TEST_F(QuartzDisplay, AFailedOrMissingMoveIsFalseAndTheCursorComesBack) {
    cursor->moveStatus = 1001;
    EXPECT_FALSE(cursorMoveTo(corner));
    // The first four calls are hide, detach, display id and the attempted move. Only reattach and
    // show follow the failure.
    EXPECT_EQ(cursor->calls.mid(4), QStringList({"associate true", "show 0"}));

    cursor->calls.clear();
    cursor->moveStatus = 0;
    cursor->missing = QStringList{"move"};
    EXPECT_FALSE(cursorMoveTo(corner));
    EXPECT_EQ(cursor->calls.mid(4), QStringList({"associate true", "show 0"}));
}

TEST_F(QuartzDisplay, MissingFunctionsGiveTheirNeutralResults) {
    cursor->missing = QStringList{"mainDisplayID", "hide", "show", "associate"};
    EXPECT_EQ(mainDisplayID(), 0);
    // Each missing cursor function returns -2053, while a missing mainDisplayID gives 0.
    EXPECT_EQ(cursorHide(), -2053);
    EXPECT_EQ(cursorShow(), -2053);
    EXPECT_EQ(cursorAssociateWithMouse(false), -2053);
    EXPECT_FALSE(cursorMoveTo(corner));
}

TEST_F(QuartzDisplay, StatusesArePassedOn) {
    cursor->hideStatus = 1000;
    cursor->showStatus = 1001;
    cursor->attachStatus = 1004;
    EXPECT_EQ(cursorHide(), 1000);
    EXPECT_EQ(cursorShow(), 1001);
    EXPECT_EQ(cursorAssociateWithMouse(true), 1004);
    EXPECT_EQ(mainDisplayID(), 7);
}
