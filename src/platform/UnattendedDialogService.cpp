/*
 * Logs each message as one system log line and answers every dialog as if the user had dismissed
 * it, so no window opens and nothing blocks.
 */
#include "platform/UnattendedDialogService.h"

#include "platform/SystemLog.h"

QString UnattendedDialogService::logLine(const Message& message) {
    // simplified() folds line breaks and runs of white space, so a multi-line message stays one
    // log line.
    QString line = QStringLiteral("Tarvex Timer (nobody to answer): ") + message.message.simplified();
    const QString explanation = message.explanation.simplified();
    if (!explanation.isEmpty())
        line += QStringLiteral(" ") + explanation;
    return line;
}

DialogService::Button UnattendedDialogService::showMessage(const Message& message) {
    // Stop and Caution icons are logged as errors and all others as notices; any message offering
    // Cancel or an alternate button is answered Cancel.
    const bool question = message.cancelVisible || message.alternateVisible;
    SystemLog::write(logLine(message), message.icon == Stop || message.icon == Caution
                                           ? SystemLog::Level::Error
                                           : SystemLog::Level::Notice);
    return question ? Button::Cancel : Button::Action;
}

FolderItemPtr UnattendedDialogService::chooseFileToOpen(const FileRequest&) {
    return nullptr;
}

FolderItemPtr UnattendedDialogService::chooseFileToSave(const FileRequest&) {
    return nullptr;
}

std::optional<QColor> UnattendedDialogService::chooseColor(const ColorRequest&) {
    return std::nullopt;
}

bool UnattendedDialogService::runPrintDialog(QPrinter&, QWidget*) {
    return false;
}

bool UnattendedDialogService::runPageSetupDialog(QPrinter&, QWidget*) {
    return false;
}
