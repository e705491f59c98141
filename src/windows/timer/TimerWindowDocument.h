#pragma once

#include "platform/FolderItem.h"

class MainWindow;

namespace Ui {
class MainWindow;
}

// The timer window's document as the window opens, saves and closes. Opening reads the timers,
// the log and the window's status into the window and starts the timers marked to start at
// launch. Save writes the document where it came from (the default document to the support
// folder's "TimerInfo"), Save As where the user says; each first writes the window's state into
// the document's status. Closing asks the quit alert while timers run and the password of a window
// that quits only when idle, and saves the default document as the window goes.
class TimerWindowDocument {
public:
    TimerWindowDocument(MainWindow& window, Ui::MainWindow& ui);

    // Reads the document's timers, log and window status into the window.
    void read();
    // Starts the timers marked to start at launch. fromSupportFolder: the document is one of the
    // support folder's own; timers of a document from elsewhere whose action runs programs ask
    // once before they start.
    void startLaunchTimers(bool fromSupportFolder);

    void save();
    void saveAs();
    // Writes the window's state, its timers and its log into the document and stores it at
    // destination; nothing for nil. The document's store shows its own error dialog on a failure.
    void saveTo(const FolderItemPtr& destination);

    // Whether the window stays open when its close is asked.
    bool cancelClose();
    // The window goes: the default document is saved, the timers stop and the application hears of it.
    void quit();

private:
    bool askForQuit();
    FolderItemPtr saveDialogFolder() const;

    MainWindow& mWindow;
    Ui::MainWindow& ui;
};
