/*
 * Dialogs are shown modal to their parent's window, or to the whole application when there is no
 * parent. A dialog whose window is closed while it waits counts as cancelled.
 */
#pragma once

#include "platform/DialogService.h"

// The real dialogs: QMessageBox, QFileDialog, QColorDialog, QPrintDialog and QPageSetupDialog.
class QtDialogService final : public DialogService {
public:
    Button showMessage(const Message& message) override;
    FolderItemPtr chooseFileToOpen(const FileRequest& request) override;
    FolderItemPtr chooseFileToSave(const FileRequest& request) override;
    std::optional<QColor> chooseColor(const ColorRequest& request) override;
    bool runPrintDialog(QPrinter& printer, QWidget* parent) override;
    bool runPageSetupDialog(QPrinter& printer, QWidget* parent) override;
};
