/*
 * Creates a MainWindow for each document and passes log requests on to a window only when it is a
 * MainWindow. Whether a document came from the support folder is worked out when the window is
 * made, by comparing canonical paths, and is handed to the new window.
 */
#include "app/MainWindowFactory.h"

#include "storage/AppDocument.h"
#include "windows/timer/MainWindow.h"

#include <QFileInfo>

void MainWindowFactory::createTimerWindow(const std::shared_ptr<AppDocument>& document, std::int32_t index) {
    auto* window = new MainWindow(document, index, fromSupportFolder(document));
    // Qt deletes the window when it closes, so the factory keeps no pointer to it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Show();
}

void MainWindowFactory::logPasswordFailure(Window* window) {
    // Windows of any other type are ignored without notice.
    if (auto* timerWindow = dynamic_cast<MainWindow*>(window))
        timerWindow->LogPasswordFailureEvent();
}

void MainWindowFactory::logActionFailure(Window* window, const QString& message) {
    if (auto* timerWindow = dynamic_cast<MainWindow*>(window))
        timerWindow->LogActionFailure(message);
}

void MainWindowFactory::logMailSendStatusChanged(Window* window) {
    if (auto* timerWindow = dynamic_cast<MainWindow*>(window))
        timerWindow->LogMailSendStatusChanged();
}

bool MainWindowFactory::isTimerWindow(const Window* window) const {
    return dynamic_cast<const MainWindow*>(window) != nullptr;
}

bool MainWindowFactory::fromSupportFolder(const std::shared_ptr<AppDocument>& document) const {
    const FolderItemPtr file = document ? document->file() : nullptr;
    if (!file)
        return true; // a new document, made by the application itself
    // A missing support-folder callback, or one that returns null, counts as not from the support
    // folder.
    const FolderItemPtr support = mSupportFolder ? mSupportFolder() : nullptr;
    const FolderItemPtr folder = file->parent();
    if (!support || !folder)
        return false;
    // Canonical paths resolve symbolic links and "..", so a folder reached as /x/lib/../support
    // equals /x/support.
    return QFileInfo(folder->absolutePath()).canonicalFilePath() ==
           QFileInfo(support->absolutePath()).canonicalFilePath();
}
