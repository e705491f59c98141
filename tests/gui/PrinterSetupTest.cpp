/*
 * Tests that PrinterSetup gives its printable width and height in points as the page minus its
 * margins and has a usable default. It also checks that the output file, page size and orientation
 * pass to a QPrinter and come back.
 */
#include "gui/PrinterSetup.h"

#include <QPageSize>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

TEST(PrinterSetupTest, PrintableSizeIsThePageWithinItsMarginsInPoints) {
    PrinterSetup setup;
    setup.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(10, 20, 30, 40), QPageLayout::Point));
    // A4 portrait is about 595 by 842 points. Left 10 + right 30 = 40 comes off the width, and top
    // 20 + bottom 40 = 60 off the height. The tolerance of 1 point absorbs rounding of the A4
    // size.
    EXPECT_NEAR(setup.width(), 595 - 40, 1);
    EXPECT_NEAR(setup.height(), 842 - 60, 1);

    setup.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                                    QPageLayout::Point));
    // Landscape swaps the sides, so with no margins the width is the long side, 842.
    EXPECT_NEAR(setup.width(), 842, 1);
    EXPECT_NEAR(setup.height(), 595, 1);
}

TEST(PrinterSetupTest, DefaultHasPaperAndMargins) {
    const PrinterSetup setup;
    EXPECT_TRUE(setup.pageLayout().isValid());
    // Only lower bounds are checked, so the test holds for whatever default paper size and margins
    // the setup picks.
    EXPECT_GT(setup.width(), 400);
    EXPECT_GT(setup.height(), 600);
    EXPECT_TRUE(setup.printerName().isEmpty());
}

TEST(PrinterSetupTest, PrinterTakesTheSetupAndGivesItBack) {
    PrinterSetup setup;
    setup.setOutputFileName("/tmp/out.pdf");
    setup.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                    QMarginsF(5, 6, 7, 8), QPageLayout::Point));
    QPrinter printer;
    setup.applyTo(printer);
    // Once the setup has given it an output file name ending in .pdf, the printer reports PDF
    // output.
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName().toStdString(), "/tmp/out.pdf");
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    // What the user changes in a dialog is kept.
    printer.setPageOrientation(QPageLayout::Portrait);
    // The orientation change stands for a user's edit in a print dialog. A fresh setup must read
    // it back through takeFrom, along with the unchanged size and file name.
    PrinterSetup taken;
    taken.takeFrom(printer);
    EXPECT_EQ(taken.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(taken.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(taken.outputFileName().toStdString(), "/tmp/out.pdf");
}

} // namespace
