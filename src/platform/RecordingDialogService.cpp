/*
 * Records each dialog request in the public vectors and answers from the front of the matching
 * queue, removing that answer. When a queue is empty the call gets a default: the Action button,
 * no file, no color, or false from a printer dialog. chooseFileToOpen and chooseFileToSave take
 * their answers from the one fileAnswers queue, so a test fills it in the order the calls come.
 */
#include "platform/RecordingDialogService.h"

#include <QPrinter>

namespace {
// Copies the printer's name, output file and page layout before any answer runs, so a change an
// answer makes to the printer does not show in the recorded request.
RecordingDialogService::PrinterRequest requestOf(const QPrinter& printer, QWidget* parent) {
    return {printer.printerName(), printer.outputFileName(), printer.pageLayout(), parent};
}

// The front answer is removed even when it holds no function; such an answer gives false, as a
// cancelled dialog does.
bool answer(std::deque<RecordingDialogService::PrinterAnswer>& answers, QPrinter& printer) {
    if (answers.empty())
        return false;
    const RecordingDialogService::PrinterAnswer next = std::move(answers.front());
    answers.pop_front();
    return next ? next(printer) : false;
}
} // namespace

// With buttonAnswers empty every message is answered with the action button.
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

std::optional<QColor> RecordingDialogService::chooseColor(const ColorRequest& request) {
    colorRequests.push_back(request);
    if (colorAnswers.empty())
        return std::nullopt;
    const std::optional<QColor> answer = colorAnswers.front();
    colorAnswers.pop_front();
    return answer;
}

bool RecordingDialogService::runPrintDialog(QPrinter& printer, QWidget* parent) {
    printRequests.push_back(requestOf(printer, parent));
    return answer(printAnswers, printer);
}

bool RecordingDialogService::runPageSetupDialog(QPrinter& printer, QWidget* parent) {
    pageSetupRequests.push_back(requestOf(printer, parent));
    return answer(pageSetupAnswers, printer);
}

// Empties the records and the queued answers alike, so answers left over from one step do not
// carry into the next.
void RecordingDialogService::clear() {
    messages.clear();
    openRequests.clear();
    saveRequests.clear();
    buttonAnswers.clear();
    fileAnswers.clear();
    colorRequests.clear();
    colorAnswers.clear();
    printRequests.clear();
    pageSetupRequests.clear();
    printAnswers.clear();
    pageSetupAnswers.clear();
}
