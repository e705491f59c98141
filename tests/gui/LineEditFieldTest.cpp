/*
 * Exercises LineEditField in a shown window that also holds a second field, so that Tab has
 * somewhere to move the focus. The tests cover password masking, TextChange for typed and set
 * text, read-only, the focus signals and Open.
 */
#include "gui/LineEditField.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LineEditFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 100);
        field.setGeometry(10, 10, 200, 24);
        other.setGeometry(10, 50, 200, 24);
        window.show();
        // The window must be active before the field can take keyboard focus, and SetUp asserts
        // that it has it before each test.
        QApplication::setActiveWindow(&window);
        field.setFocus();
        ASSERT_TRUE(field.hasFocus());
    }

    QWidget window;
    LineEditField field{&window};
    LineEditField other{&window};
};

TEST_F(LineEditFieldTest, PasswordIsMaskedButKept) {
    field.setPassword(true);
    EXPECT_TRUE(field.password());
    QTest::keyClicks(&field, "secret");
    EXPECT_EQ(field.text().toStdString(), "secret");
    // text() keeps the typed characters while displayText() shows the mask.
    EXPECT_NE(field.displayText().toStdString(), "secret");
    field.setPassword(false);
    EXPECT_EQ(field.displayText().toStdString(), "secret");
}

TEST_F(LineEditFieldTest, TextChangeIsRaisedForTypingAndCode) {
    QSignalSpy changes(&field, &LineEditField::TextChange);
    QTest::keyClicks(&field, "ab");
    field.setText("code");
    // Two typed characters and one setText give three signals, one for each change.
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(LineEditFieldTest, ReadOnlyIgnoresTyping) {
    field.setText("fixed");
    field.setReadOnly(true);
    QTest::keyClicks(&field, "x");
    EXPECT_EQ(field.text().toStdString(), "fixed");
}

TEST_F(LineEditFieldTest, FocusAndOpen) {
    QSignalSpy lost(&field, &LineEditField::LostFocus);
    QSignalSpy got(&other, &LineEditField::GotFocus);
    QTest::keyClick(&field, Qt::Key_Tab);
    EXPECT_TRUE(other.hasFocus());
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(got.count(), 1);

    // This field is a top-level widget of its own, so its Open comes from its own showing and not
    // from the fixture window.
    LineEditField fresh;
    QSignalSpy opens(&fresh, &LineEditField::Open);
    fresh.show();
    fresh.open();
    EXPECT_EQ(opens.count(), 1);
}

} // namespace
