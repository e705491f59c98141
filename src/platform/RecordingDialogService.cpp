#include "platform/RecordingDialogService.h"

DialogService::Button RecordingDialogService::showMessage(const Message& message) {
    messages.push_back(message);
    if (buttonAnswers.empty())
        return Button::Action;
    const Button answer = buttonAnswers.front();
    buttonAnswers.pop_front();
    return answer;
}

FolderItemPtr RecordingDialogService::chooseFileToOpen(const FileRequest& request) {
    openRequests.push_back(request);
    if (fileAnswers.empty())
        return nullptr;
    FolderItemPtr answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

FolderItemPtr RecordingDialogService::chooseFileToSave(const FileRequest& request) {
    saveRequests.push_back(request);
    if (fileAnswers.empty())
        return nullptr;
    FolderItemPtr answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

void RecordingDialogService::clear() {
    messages.clear();
    openRequests.clear();
    saveRequests.clear();
    buttonAnswers.clear();
    fileAnswers.clear();
}
