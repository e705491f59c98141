#pragma once

#include "platform/FolderItem.h"
#include "windows/timer/TimerWindowLayout.h"

#include <cstdint>
#include <memory>
#include <optional>

class AppDocument;
class DraggableWindow;
class TimerEventLog;
class TimerManager;

// The timer window's document as the window opens, saves and closes. Reading loads the timers and
// the log and gives the layout the document keeps; the window applies it, then starts the timers
// marked to start at launch. Save writes the document where it came from (the default document to
// the support folder's "TimerInfo"), Save As where the user says; each writes the layout the
// window gives into the document's status, with the timers and the log. As the window goes, the
// default document is saved and the application hears of it.
class TimerWindowDocument {
public:
    // index: the document's position in the application's list (0 marks the default document).
    TimerWindowDocument(DraggableWindow& window, std::shared_ptr<AppDocument> document, std::int32_t index,
                        TimerManager& timers, TimerEventLog& log);

    // Loads the document's timers and log into the window's; the window's layout as the document
    // keeps it, none when it keeps no status.
    std::optional<TimerWindowLayout> read();
    // Starts the timers marked to start at launch. fromSupportFolder: the document is one of the
    // support folder's own; timers of a document from elsewhere whose action runs programs ask
    // once before they start.
    void startLaunchTimers(bool fromSupportFolder);

    void save(const TimerWindowLayout& layout);
    void saveAs(const TimerWindowLayout& layout);
    // Writes layout, the timers and the log into the document and stores it at destination;
    // nothing for nil. The document's store shows its own error dialog on a failure.
    void saveTo(const FolderItemPtr& destination, const TimerWindowLayout& layout);

    // The window goes: the default document is saved, the timers stop and the application hears of it.
    void quit(const TimerWindowLayout& layout);

private:
    FolderItemPtr saveDialogFolder() const;

    DraggableWindow& mWindow;
    const std::shared_ptr<AppDocument> mDocument;
    const std::int32_t mIndex;
    TimerManager& mTimers;
    TimerEventLog& mLog;
};
