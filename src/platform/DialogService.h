#pragma once

#include "platform/FolderItem.h"

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// Every message box, open and save dialog of the application goes through one dialog service:
// Qt's dialogs in the application, a recording fake in tests, so that no test ever blocks.
class DialogService {
public:
    // Message dialog icons, in the numbering the callers use.
    enum Icon { Note = 0, Caution = 1, Stop = 2, Question = 3 };
    enum class Button { Action, Cancel, Alternate };

    struct Message {
        int icon = Note;
        QString message;
        QString explanation;
        QString actionCaption;    // empty: the default caption ("OK")
        QString cancelCaption;    // shown only with cancelVisible
        QString alternateCaption; // shown only with alternateVisible
        bool cancelVisible = false;
        bool alternateVisible = false;
        QWidget* parent = nullptr; // with a parent: shown as a sheet (window-modal) of it
    };

    struct FileRequest {
        FolderItemPtr initialFolder;
        // ";"-separated names of registered file types or MIME types (such as "Timer/Document",
        // "audio/x-mp3"); names known as neither are passed over.
        QString filter;
        QString suggestedName; // save dialogs only
        // Save dialogs only: the extension (without its dot) added to a name typed without one,
        // before the dialog asks whether to replace an existing file of that name.
        QString defaultSuffix;
        QString title;
        QWidget* parent = nullptr; // with a parent: shown as a sheet (window-modal) of it
        // Open dialogs only: a folder whose name carries one of the filter's extensions is a
        // document (a package), picked like a file instead of being entered.
        bool documentFolders = false;
    };

    struct ColorRequest {
        QColor initial;
        QString prompt;
        QWidget* parent = nullptr;
    };

    virtual ~DialogService() = default;

    // A dialog with a parent runs its own event loop, in which another window's action may wait and
    // the user may close the parent's window. That window is not deleted before the dialog has
    // returned (its deletion follows once the caller is back in the event loop), and the dialog then
    // answers as cancelled: Cancel, nil, none or false.

    // Shows the message modally; answers the button that closed it.
    virtual Button showMessage(const Message& message) = 0;
    // The chosen file, or nil when the user cancels.
    virtual FolderItemPtr chooseFileToOpen(const FileRequest& request) = 0;
    virtual FolderItemPtr chooseFileToSave(const FileRequest& request) = 0;
    // The chosen colour, or none when the user cancels.
    virtual std::optional<QColor> chooseColor(const ColorRequest& request) = 0;
    // The print dialog for printer, which it sets up as the user chooses; true when the user
    // confirmed printing, false when cancelled.
    virtual bool runPrintDialog(QPrinter& printer, QWidget* parent) = 0;
    // The page setup dialog for printer (paper, orientation, margins); true when confirmed.
    virtual bool runPageSetupDialog(QPrinter& printer, QWidget* parent) = 0;

    // The service in use; the Qt dialogs unless another was installed, and the unattended dialogs
    // (to the system log, never waiting) while nobody is there to answer.
    static DialogService& current();
    // Installs a service; nullptr goes back to the Qt dialogs.
    static void setCurrent(std::shared_ptr<DialogService> service);
    // From now on nobody is there to answer (the session ends): every dialog goes to the system log
    // instead of waiting for a person, whatever service is installed. false undoes it.
    static void setUnattended(bool unattended);
    static bool isUnattended();
};

// A plain modal message box with one OK button.
void MsgBox(const QString& text);
