#pragma once

#include "platform/DialogService.h"

// The dialogs while nobody is there to answer (the session ends, a termination signal came): no
// window is shown and nothing waits. Each message goes to the system log as one line; a message
// with only its OK button is confirmed, any other question is cancelled, as a dismissal would be.
// File, colour and print dialogs are cancelled.
class UnattendedDialogService final : public DialogService {
public:
    Button showMessage(const Message& message) override;
    FolderItemPtr chooseFileToOpen(const FileRequest& request) override;
    FolderItemPtr chooseFileToSave(const FileRequest& request) override;
    std::optional<QColor> chooseColor(const ColorRequest& request) override;
    bool runPrintDialog(QPrinter& printer, QWidget* parent) override;
    bool runPageSetupDialog(QPrinter& printer, QWidget* parent) override;

    // The system log line for a message: its text, then its explanation.
    static QString logLine(const Message& message);
};
