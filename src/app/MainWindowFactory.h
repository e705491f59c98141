#pragma once

#include "app/TimerWindowFactory.h"
#include "platform/FolderItem.h"

#include <functional>

// Makes the application's timer windows: a MainWindow per document, deleted when it closes.
class MainWindowFactory : public TimerWindowFactory {
public:
    // supportFolder answers the support folder at the moment a window is made: documents from there
    // (and new ones) start their launch-at-start timers by themselves, others ask first.
    explicit MainWindowFactory(std::function<FolderItemPtr()> supportFolder)
        : mSupportFolder(std::move(supportFolder)) {}

    void createTimerWindow(const std::shared_ptr<AppDocument>& document, std::int32_t index) override;
    void logPasswordFailure(Window* window) override;
    void logActionFailure(Window* window, const QString& message) override;
    void logMailSendStatusChanged(Window* window) override;
    bool isTimerWindow(const Window* window) const override;

private:
    bool fromSupportFolder(const std::shared_ptr<AppDocument>& document) const;

    std::function<FolderItemPtr()> mSupportFolder;
};
