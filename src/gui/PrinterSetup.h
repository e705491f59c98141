#pragma once

#include <QPageLayout>
#include <QString>
#include <memory>

class QPrinter;

// A page setup that a field keeps for printing: the page layout (paper, orientation, margins) and
// the printer it was made for. Sizes are points, which the application treats as pixels. Shared by
// reference; nil stands for "no setup".
class PrinterSetup {
public:
    // The default setup: the paper of the system's locale (Letter where the US measures, A4
    // elsewhere), portrait, half-inch margins, the default printer.
    PrinterSetup();

    const QPageLayout& pageLayout() const { return mPageLayout; }
    void setPageLayout(const QPageLayout& layout) { mPageLayout = layout; }

    // The printer's name; "" for the system's default printer.
    const QString& printerName() const { return mPrinterName; }
    void setPrinterName(const QString& name) { mPrinterName = name; }
    // A PDF file to print into instead of a printer; "" prints on the printer.
    const QString& outputFileName() const { return mOutputFileName; }
    void setOutputFileName(const QString& path) { mOutputFileName = path; }

    // The printable area of a page: its size within the margins.
    double width() const;
    double height() const;

    // Sets the printer up for this page setup.
    void applyTo(QPrinter& printer) const;
    // Takes the printer's current setup (after the user changed it in a dialog).
    void takeFrom(const QPrinter& printer);

private:
    QPageLayout mPageLayout;
    QString mPrinterName;
    QString mOutputFileName;
};

using PrinterSetupPtr = std::shared_ptr<PrinterSetup>;
