#include "platform/QtDialogService.h"

#include "platform/DeletionHold.h"
#include "platform/FileType.h"
#include "platform/NestedEventLoop.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <memory>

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

// Runs the dialog's own loop. Another window's action may wait inside it, and the user may close
// the dialog's window meanwhile (the dialog hidden, its loop not yet returned): that window, and the
// dialog with it, stay until the caller is back in the event loop. Such a dialog answers nothing,
// which the caller takes as cancelled, and its window is used no further.
std::optional<int> execHeld(QDialog& dialog, QWidget* parent) {
    const QPointer<QDialog> alive(&dialog);
    const DeletionHold holdWindow(parent ? parent->window() : nullptr);
    const NestedEventLoop nesting;
    const int result = dialog.exec();
    if (!alive || holdWindow.deletionAsked())
        return std::nullopt;
    return result;
}

// The dialog's filters for a filter text: a registered file type's name shows the files with its
// extensions, another name is taken as a MIME type; names known as neither are passed over. With
// more than one type a first filter shows the files of every type at once, as the dialog opens on
// the first filter and a file of any of the types is a right choice.
QStringList nameFilters(const QString& filter) {
    QStringList result;
    QStringList every;
    const QMimeDatabase database;
    for (const QString& entry : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.trimmed();
        const QStringList patterns = FileType::patterns(name);
        if (!patterns.isEmpty()) {
            result << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
            every << patterns;
            continue;
        }
        const QMimeType type = database.mimeTypeForName(name);
        if (type.isValid() && !type.filterString().isEmpty()) {
            result << type.filterString();
            every << type.globPatterns();
        }
    }
    every.removeDuplicates();
    if (result.size() > 1)
        result.prepend(QStringLiteral("Supported files (%1)").arg(every.join(QLatin1Char(' '))));
    if (!result.isEmpty())
        result << QFileDialog::tr("All files (*)");
    return result;
}

// An open dialog in which a folder carrying one of the document extensions is picked like a file:
// choosing it (Open, or a double click) ends the dialog with that folder instead of entering it.
class DocumentFolderDialog final : public QFileDialog {
public:
    DocumentFolderDialog(QWidget* parent, const QString& title, QStringList extensions)
        : QFileDialog(parent, title), mExtensions(std::move(extensions)) {
        // The platform's own dialogs cannot be told about document folders.
        setOption(QFileDialog::DontUseNativeDialog);
        connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
            if (isDocumentFolder(folder))
                pick(folder);
        });
    }

    void accept() override {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && isDocumentFolder(files.constFirst())) {
            pick(files.constFirst());
            return;
        }
        QFileDialog::accept();
    }

    const QString& picked() const { return mPicked; }

private:
    bool isDocumentFolder(const QString& path) const {
        const QFileInfo info(path);
        if (!info.isDir())
            return false;
        const QString name = info.fileName();
        for (const QString& extension : mExtensions)
            if (name.size() > extension.size() && name.endsWith(extension))
                return true;
        return false;
    }

    void pick(const QString& folder) {
        mPicked = folder;
        done(QDialog::Accepted);
    }

    QStringList mExtensions;
    QString mPicked;
};

// The extensions (with their ".") of the registered types that a filter text names.
QStringList filterExtensions(const QString& filter) {
    QStringList result;
    for (const QString& entry : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        for (const QString& pattern : FileType::patterns(entry.trimmed()))
            if (pattern.startsWith(QStringLiteral("*.")))
                result << pattern.mid(1);
    return result;
}

FolderItemPtr runFileDialog(const DialogService::FileRequest& request, QFileDialog::AcceptMode mode) {
    std::unique_ptr<QFileDialog> owned;
    DocumentFolderDialog* documentDialog = nullptr;
    if (mode == QFileDialog::AcceptOpen && request.documentFolders) {
        auto folderDialog = std::make_unique<DocumentFolderDialog>(request.parent, request.title,
                                                                   filterExtensions(request.filter));
        documentDialog = folderDialog.get();
        owned = std::move(folderDialog);
    } else {
        owned = std::make_unique<QFileDialog>(request.parent, request.title);
    }
    QFileDialog& dialog = *owned;
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (request.initialFolder)
        dialog.setDirectory(request.initialFolder->absolutePath());
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    if (mode == QFileDialog::AcceptSave && !request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setWindowModality(request.parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (execHeld(dialog, request.parent) != QDialog::Accepted)
        return nullptr;
    if (documentDialog && !documentDialog->picked().isEmpty())
        return FolderItem::fromPath(documentDialog->picked());
    if (dialog.selectedFiles().isEmpty())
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
    if (!execHeld(box, message.parent))
        return Button::Cancel;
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
    if (execHeld(dialog, request.parent) != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

bool QtDialogService::runPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return execHeld(dialog, parent) == QDialog::Accepted;
}

bool QtDialogService::runPageSetupDialog(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return execHeld(dialog, parent) == QDialog::Accepted;
}
