#include "gui/EditField.h"
#include "gui/LineEditField.h"
#include "gui/MenuBar.h"
#include "gui/Window.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// An Edit menu with the five commands a window binds.
std::shared_ptr<MenuBar> editMenuBar() {
    auto bar = std::make_shared<MenuBar>();
    auto edit = std::make_shared<MenuItem>();
    edit->setName("EditMenu");
    edit->setText("Edit");
    bar->Append(edit);
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        auto item = std::make_shared<MenuItem>();
        item->setName(name);
        item->setText(name);
        edit->Append(item);
    }
    return bar;
}

// A shown window with a styled field, a read-only one and a password field, each followed.
class EditWindow : public Window {
public:
    explicit EditWindow(MenuBar& bar) {
        styled = new EditField(this);
        styled->setGeometry(10, 10, 200, 60);
        readOnly = new EditField(this);
        readOnly->setGeometry(10, 80, 200, 60);
        readOnly->setReadOnly(true);
        password = new LineEditField(this);
        password->setGeometry(10, 150, 200, 24);
        for (EditField* field : {styled, readOnly})
            followTextFocus(field);
        followTextFocus(password);
        addEditMenuHandlers(bar);
        resize(300, 200);
        show();
        QApplication::setActiveWindow(this);
    }

    EditField* styled = nullptr;
    EditField* readOnly = nullptr;
    LineEditField* password = nullptr;
};

class WindowEditMenuTest : public ::testing::Test {
protected:
    void TearDown() override { QApplication::closeAllWindows(); }

    void focus(QWidget* field) {
        field->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    bool choose(const char* name) { return bar->choose(*bar->Lookup(QString::fromLatin1(name))); }
    // Which of the five items the enabling step leaves enabled.
    QStringList enabled(EditWindow& window) {
        window.enableEditMenuItems(*bar);
        QStringList names;
        for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
            if (bar->Lookup(QString::fromLatin1(name))->Enabled())
                names << QString::fromLatin1(name);
        }
        return names;
    }

    std::shared_ptr<MenuBar> bar = editMenuBar();
};

} // namespace

TEST_F(WindowEditMenuTest, TheTargetFollowsTheFocusAndEnablesWhatItAllows) {
    EditWindow window(*bar);
    window.setFocus();
    focus(window.styled);
    EXPECT_EQ(window.editTarget(), window.styled);
    EXPECT_EQ(enabled(window),
              (QStringList{"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}));
    // A read-only field only lends itself to what leaves it unchanged.
    focus(window.readOnly);
    EXPECT_EQ(window.editTarget(), window.readOnly);
    EXPECT_EQ(enabled(window), (QStringList{"EditCopy", "EditSelectAll"}));
    focus(window.password);
    EXPECT_EQ(window.editTarget(), window.password);
    EXPECT_TRUE(window.editTargetWritable());
    // Nothing to act on once the focus leaves the followed fields.
    window.setEditTarget(nullptr);
    EXPECT_EQ(enabled(window), QStringList{});
    EXPECT_TRUE(choose("EditClear"));
}

TEST_F(WindowEditMenuTest, CommandsActOnTheFocusedFieldOfEitherKind) {
    EditWindow window(*bar);
    window.styled->setText("first line\nsecond");
    window.password->setText("secret");

    focus(window.styled);
    ASSERT_TRUE(choose("EditSelectAll"));
    EXPECT_EQ(window.styled->selLength(), window.styled->textLength());
    ASSERT_TRUE(choose("EditCopy"));
    EXPECT_EQ(QApplication::clipboard()->text(), "first line\nsecond");
    ASSERT_TRUE(choose("EditClear"));
    EXPECT_EQ(window.styled->text(), "");
    ASSERT_TRUE(choose("EditPaste"));
    EXPECT_EQ(window.styled->text(), "first line\nsecond");

    focus(window.password);
    ASSERT_TRUE(choose("EditSelectAll"));
    EXPECT_EQ(window.password->selectedText(), "secret");
    ASSERT_TRUE(choose("EditClear"));
    EXPECT_EQ(window.password->text(), "");
    EXPECT_EQ(window.styled->text(), "first line\nsecond");
    // The window goes while one of its fields has the focus: the field's last focus change no
    // longer reaches it.
    focus(window.styled);
}
