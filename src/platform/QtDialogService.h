#pragma once

#include "platform/DialogService.h"

// The real dialogs: QMessageBox and QFileDialog.
class QtDialogService final : public DialogService {
public:
    Button showMessage(const Message& message) override;
    FolderItemPtr chooseFileToOpen(const FileRequest& request) override;
    FolderItemPtr chooseFileToSave(const FileRequest& request) override;
};
