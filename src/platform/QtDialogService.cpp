#include "platform/QtDialogService.h"

#include "platform/FileType.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

namespace {
QMessageBox::Icon toQtIcon(int icon) {
    switch (icon) {
    case DialogService::Caution:
        return QMessageBox::Warning;
    case DialogService::Stop:
        return QMessageBox::Critical;
    case DialogService::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::Information;
    }
}

// The dialog's filters for a filter text: a registered file type's name shows the files with its
// extensions, another name is taken as a MIME type; names known as neither are passed over.
QStringList nameFilters(const QString& filter) {
    QStringList result;
    const QMimeDatabase database;
    for (const QString& entry : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.trimmed();
        const QStringList patterns = FileType::patterns(name);
        if (!patterns.isEmpty()) {
            result << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
            continue;
        }
        const QMimeType type = database.mimeTypeForName(name);
        if (type.isValid() && !type.filterString().isEmpty())
            result << type.filterString();
    }
    if (!result.isEmpty())
        result << QFileDialog::tr("All files (*)");
    return result;
}

FolderItemPtr runFileDialog(const DialogService::FileRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(request.parent, request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (request.initialFolder)
        dialog.setDirectory(request.initialFolder->absolutePath());
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setWindowModality(request.parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return nullptr;
    return FolderItem::fromPath(dialog.selectedFiles().constFirst());
}
} // namespace

DialogService::Button QtDialogService::showMessage(const Message& message) {
    QMessageBox box(message.parent);
    box.setIcon(toQtIcon(message.icon));
    box.setText(message.message);
    box.setInformativeText(message.explanation);
    box.setWindowModality(message.parent ? Qt::WindowModal : Qt::ApplicationModal);
    QPushButton* action = box.addButton(
        message.actionCaption.isEmpty() ? QObject::tr("OK") : message.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    if (message.alternateVisible)
        alternate = box.addButton(message.alternateCaption, QMessageBox::DestructiveRole);
    if (message.cancelVisible)
        cancel =
            box.addButton(message.cancelCaption.isEmpty() ? QObject::tr("Cancel") : message.cancelCaption,
                          QMessageBox::RejectRole);
    box.setDefaultButton(action);
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    if (cancel && box.clickedButton() == cancel)
        return Button::Cancel;
    if (alternate && box.clickedButton() == alternate)
        return Button::Alternate;
    return Button::Action;
}

FolderItemPtr QtDialogService::chooseFileToOpen(const FileRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

FolderItemPtr QtDialogService::chooseFileToSave(const FileRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QColor> QtDialogService::chooseColor(const ColorRequest& request) {
    QColorDialog dialog(request.initial, request.parent);
    dialog.setWindowTitle(request.prompt);
    dialog.setWindowModality(request.parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

bool QtDialogService::runPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::runPageSetupDialog(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}
