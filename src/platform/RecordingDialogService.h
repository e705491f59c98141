#pragma once

#include "platform/DialogService.h"

#include <deque>
#include <vector>

// A dialog service that shows nothing: it records every request and answers from queues that a
// test fills (the action button and "cancelled" when they are empty).
class RecordingDialogService final : public DialogService {
public:
    Button showMessage(const Message& message) override;
    FolderItemPtr chooseFileToOpen(const FileRequest& request) override;
    FolderItemPtr chooseFileToSave(const FileRequest& request) override;

    std::vector<Message> messages;
    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    std::deque<Button> buttonAnswers;
    std::deque<FolderItemPtr> fileAnswers;

    void clear();
};
