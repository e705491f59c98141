/*
 * Checks OpenControls: it walks a window's widget tree and calls Event_Open on each widget that is
 * also a Control, once only across repeated calls. Children open before their container, plain
 * widgets are passed through to reach the controls under them, and child widgets that are windows
 * of their own are skipped.
 */
#include "platform/Control.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A control that notes in a shared journal when it opens.
class JournalControl : public QWidget, public Control {
public:
    JournalControl(QString name, QStringList& journal, QWidget* parent)
        : QWidget(parent), mName(std::move(name)), mJournal(journal) {}

protected:
    // Appends the name in the journal, so the order of opens across the tree can be compared.
    void Event_Open() override { mJournal.append(mName); }

private:
    QString mName;
    QStringList& mJournal;
};

} // namespace

TEST(ControlTest, OpenControlsOpensEachControlOnceChildrenBeforeTheirContainer) {
    QStringList journal;
    QWidget window;
    new JournalControl(QStringLiteral("first"), journal, &window);
    auto* container = new JournalControl(QStringLiteral("container"), journal, &window);
    new JournalControl(QStringLiteral("inner"), journal, container);
    auto* plain = new QWidget(&window); // not a control: its controls still open
    new JournalControl(QStringLiteral("nested"), journal, plain);

    OpenControls(&window);
    // The second call adds nothing to the journal, which shows that each control opens only once.
    OpenControls(&window);

    EXPECT_EQ(journal, (QStringList{"first", "inner", "container", "nested"}));
}

TEST(ControlTest, OpenControlsLeavesOtherWindowsAlone) {
    QStringList journal;
    QWidget window;
    auto* dialog = new QWidget(&window, Qt::Window);
    new JournalControl(QStringLiteral("in dialog"), journal, dialog);
    new JournalControl(QStringLiteral("in window"), journal, &window);

    OpenControls(&window);

    EXPECT_EQ(journal, QStringList{"in window"});
}
