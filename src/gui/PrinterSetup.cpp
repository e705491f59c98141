/*
 * Holds a page layout plus either a printer name or a PDF path, and copies them to a QPrinter
 * (applyTo) and back from one after a dialog (takeFrom).
 */
#include "gui/PrinterSetup.h"

#include <QLocale>
#include <QPageSize>
#include <QPrinter>

PrinterSetup::PrinterSetup() {
    const QPageSize paper(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                              ? QPageSize::Letter
                              : QPageSize::A4);
    mPageLayout = QPageLayout(paper, QPageLayout::Portrait, QMarginsF(36, 36, 36, 36), QPageLayout::Point);
}

double PrinterSetup::width() const {
    // The paint rect is the page less its margins. For example, A4 portrait, about 595 by 842
    // points, less 36 on each side gives about 523 by 770.
    return mPageLayout.paintRect(QPageLayout::Point).width();
}

double PrinterSetup::height() const {
    return mPageLayout.paintRect(QPageLayout::Point).height();
}

void PrinterSetup::applyTo(QPrinter& printer) const {
    // An output file name wins over the printer name: the job goes to PDF and the printer name is
    // not applied.
    if (mOutputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!mPrinterName.isEmpty())
            printer.setPrinterName(mPrinterName);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(mOutputFileName);
    }
    printer.setPageLayout(mPageLayout);
}

void PrinterSetup::takeFrom(const QPrinter& printer) {
    mPageLayout = printer.pageLayout();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        mOutputFileName = printer.outputFileName();
    } else {
        mOutputFileName.clear();
        mPrinterName = printer.printerName();
    }
}
