/*
 * Checks that CheckBox raises Action once for each real change of its value, whether by a mouse
 * click, setValue or the space key. Setting the value it already holds raises nothing, and the
 * caption reads back as it was set.
 */
#include "gui/CheckBox.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(CheckBoxTest, ActionComesWithEveryChangeOfTheValueByTheUserOrByCode) {
    QWidget window;
    auto* box = new CheckBox(&window);
    box->setCaption(QStringLiteral("Repeat"));
    box->resize(120, 20);
    window.show();
    QList<bool> seen;
    QObject::connect(box, &CheckBox::Action, [&] { seen.append(box->Value()); });

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
    box->setValue(false);
    box->setValue(false); // the value it has: nothing
    QTest::keyClick(box, Qt::Key_Space);

    EXPECT_EQ(seen, (QList<bool>{true, false, true}));
    EXPECT_EQ(box->Caption(), QStringLiteral("Repeat"));
}
