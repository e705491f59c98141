#pragma once

#include "platform/DialogService.h"

#include <QPageLayout>
#include <deque>
#include <functional>
#include <vector>

// A dialog service that shows nothing: it records every request and answers from queues that a
// test fills (the action button and "cancelled" when they are empty).
class RecordingDialogService final : public DialogService {
public:
    Button showMessage(const Message& message) override;
    FolderItemPtr chooseFileToOpen(const FileRequest& request) override;
    FolderItemPtr chooseFileToSave(const FileRequest& request) override;
    std::optional<QColor> chooseColor(const ColorRequest& request) override;
    bool runPrintDialog(QPrinter& printer, QWidget* parent) override;
    bool runPageSetupDialog(QPrinter& printer, QWidget* parent) override;

    // What a print or page setup dialog was shown with.
    struct PrinterRequest {
        QString printerName;
        QString outputFileName;
        QPageLayout pageLayout;
        QWidget* parent = nullptr;
    };

    std::vector<Message> messages;
    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    std::deque<Button> buttonAnswers;
    std::deque<FolderItemPtr> fileAnswers;
    std::vector<ColorRequest> colorRequests;
    std::deque<std::optional<QColor>> colorAnswers;
    std::vector<PrinterRequest> printRequests;
    std::vector<PrinterRequest> pageSetupRequests;
    // Answers of the print and page setup dialogs; an answer may first change the printer as the
    // user would in the dialog. Empty: cancelled.
    using PrinterAnswer = std::function<bool(QPrinter&)>;
    std::deque<PrinterAnswer> printAnswers;
    std::deque<PrinterAnswer> pageSetupAnswers;

    void clear();
};
