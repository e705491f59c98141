/*
 * Moves a timer window's state between the window and its AppDocument. read loads each timer's
 * settings from the document's package, attaches the timers' actions to the window, restores the
 * log and returns the saved layout. startLaunchTimers then starts the timers marked to launch at
 * startup. save, saveAs and quit pick a destination (the document's own file, the support folder's
 * "TimerInfo" for index 0, or a save dialog). All three write through saveTo, which copies the
 * layout into the document's status object, gathers the timers and the log's RTF, and stores the
 * document.
 */
#include "windows/timer/TimerWindowDocument.h"

#include "actions/ActionKindRules.h"
#include "controls/DraggableWindow.h"
#include "foundation/Locales.h"
#include "platform/DialogService.h"
#include "platform/NumberFormat.h"
#include "platform/UserFolder.h"
#include "platform/VariantArray.h"
#include "storage/AppDocument.h"
#include "storage/AppPreferences.h"
#include "storage/TimerServiceHolder.h"
#include "storage/TimerWindowStatus.h"
#include "timers/TimerLabel.h"
#include "timers/TimerManager.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/timer/TimerEventLog.h"

TimerWindowDocument::TimerWindowDocument(DraggableWindow& window, std::shared_ptr<AppDocument> document,
                                         std::int32_t index, TimerManager& timers, TimerEventLog& log)
    : mWindow(window), mDocument(std::move(document)), mIndex(index), mTimers(timers), mLog(log) {}

std::optional<TimerWindowLayout> TimerWindowDocument::read() {
    std::vector<TimerServiceInterface*> timers;
    mTimers.List(timers);
    // Timers load only when the document has a file. Each timer's file in the package is its
    // service ID plus ".xml".
    if (const FolderItemPtr package = mDocument->file()) {
        for (TimerServiceInterface* timer : timers)
            timer->Load(package->child(timer->ServiceID() + ".xml"));
    }
    // The actions read from the document report on this window.
    for (TimerServiceInterface* timer : timers)
        ActionKindRules::attachContainer(timer->ActionToFire(), &mWindow);
    // The log is restored even when there is no status object; read then returns nullopt and gives
    // the caller no layout.
    mLog.setStyledTextRtf(mDocument->eventsLog());

    const auto status = mDocument->data().objectAs<TimerWindowStatus>();
    if (!status)
        return std::nullopt;
    TimerWindowLayout layout;
    layout.title = status->title();
    // placed records whether the stored bounds are valid; the coordinates are copied either way.
    layout.placed = status->hasValidWindowBounds();
    layout.left = status->left();
    layout.top = status->top();
    layout.width = status->width();
    layout.height = status->height();
    layout.page = status->timerButtonIndex();
    layout.logShown = status->eventsLogVisible();
    layout.chronometerSelection = status->chronometerFieldSelected();
    layout.countDownSelection = status->countDownFieldSelected();
    layout.alarmTimeSelection = status->alarmTimeFieldSelected();
    layout.alarmDateSelection = status->alarmDateFieldSelected();
    layout.nextMailMoment = status->nextLogSendDate();
    return layout;
}

void TimerWindowDocument::startLaunchTimers(bool fromSupportFolder) {
    std::vector<TimerServiceInterface*> timers;
    mTimers.List(timers);
    bool asked = false;
    bool allowed = true;
    // Timers are taken from the back of the list, so they start in reverse list order.
    while (!timers.empty()) {
        TimerServiceInterface* timer = timers.back();
        timers.pop_back();
        if (!timer->launchAtStartup())
            continue;
        // Documents read from the support folder are never asked about.
        if (!fromSupportFolder && ActionKindRules::runsPrograms(timer->ActionToFire())) {
            // A document from elsewhere: ask once before its timers run programs on their own.
            if (!asked) {
                asked = true;
                DialogService::Message message;
                message.icon = DialogService::Caution;
                message.message = Locales::localizedString(
                    "This document starts timers whose actions run programs. Start them?");
                message.actionCaption = Locales::localizedAction("Start");
                message.cancelVisible = true;
                message.cancelCaption = Locales::localizedString("Cancel");
                // Only the action button counts as consent. The one answer holds for every later
                // program-running timer in this call. Refused timers are skipped, while timers
                // whose actions run no programs still start.
                allowed = DialogService::current().showMessage(message) == DialogService::Button::Action;
            }
            if (!allowed)
                continue;
        }
        timer->Start();
    }
}

FolderItemPtr TimerWindowDocument::saveDialogFolder() const {
    const auto pref = TimerWindowHost::current().gAppPref();
    // Only on first launch does the dialog open in Documents; otherwise a null folder leaves the
    // choice to the dialog service.
    return pref && pref->isFirstLaunch() ? UserFolder::documents() : nullptr;
}

void TimerWindowDocument::save(const TimerWindowLayout& layout) {
    if (!mDocument)
        return;
    if (const FolderItemPtr file = mDocument->file()) {
        saveTo(file, layout);
        return;
    }
    const FolderItemPtr support = TimerWindowHost::current().am_FolderSupport();
    // Only the first window saves to the support folder without asking; other windows without a
    // file get a dialog.
    if (mIndex == 0 && support) {
        saveTo(support->child("TimerInfo"), layout);
        return;
    }
    DialogService::FileRequest request;
    request.initialFolder = saveDialogFolder();
    // The format adds an underscore and pads the index to three digits: index 2 suggests
    // "TimerInfo_002".
    request.suggestedName = "TimerInfo" + Format(mIndex, "\\_000");
    request.parent = &mWindow;
    // A cancelled dialog returns null, which saveTo ignores.
    saveTo(DialogService::current().chooseFileToSave(request), layout);
}

void TimerWindowDocument::saveAs(const TimerWindowLayout& layout) {
    DialogService::FileRequest request;
    request.initialFolder = saveDialogFolder();
    request.suggestedName = QStringLiteral("Untitled");
    request.parent = &mWindow;
    FolderItemPtr destination = DialogService::current().chooseFileToSave(request);
    // A name without the document extension gets it: a package named "v1.2" could never be opened.
    if (destination && !destination->name().endsWith(".tmr", Qt::CaseInsensitive)) {
        if (const FolderItemPtr parent = destination->parent())
            destination = parent->child(destination->name() + ".tmr");
    }
    saveTo(destination, layout);
}

void TimerWindowDocument::saveTo(const FolderItemPtr& destination, const TimerWindowLayout& layout) {
    if (!destination || !mDocument)
        return;
    const std::shared_ptr<AppDocument>& document = mDocument;
    // Without a status object the layout is not stored, but the timers and the log still are.
    if (const auto status = document->data().objectAs<TimerWindowStatus>()) {
        status->title(layout.title);
        status->left(layout.left);
        status->top(layout.top);
        status->height(layout.height);
        status->width(layout.width);
        status->eventsLogVisible(layout.logShown);
        status->timerButtonIndex(layout.page);
        status->chronometerFieldSelected(layout.chronometerSelection);
        status->countDownFieldSelected(layout.countDownSelection);
        status->alarmDateFieldSelected(layout.alarmDateSelection);
        status->alarmTimeFieldSelected(layout.alarmTimeSelection);
        status->nextLogSendDate(layout.nextMailMoment);
    }
    auto timers = std::make_shared<VariantArray>();
    // Only timers that are TimerLabel objects are wrapped for saving; any other timer is left out
    // of the document.
    for (TimerServiceInterface* timer : mTimers.List()) {
        if (auto* object = dynamic_cast<TimerLabel*>(timer))
            timers->append(Variant(std::make_shared<TimerServiceHolder>(object)));
    }
    document->timersSettings(timers);
    document->eventsLog(mLog.styledTextRtf());
    // The document's store shows its own error dialog with the reason when it fails.
    document->store(Variant(destination));
}

void TimerWindowDocument::quit(const TimerWindowLayout& layout) {
    const std::shared_ptr<AppDocument>& document = mDocument;
    // The uid is read up front and is empty without a document; it is what the host is told at the
    // end.
    const QString uid = document ? document->uid() : QString();
    if (document && mIndex == 0) {
        // The default document goes back to its own package; the support folder's "TimerInfo"
        // only takes one that has none, never a document opened from elsewhere.
        if (const FolderItemPtr file = document->file())
            saveTo(file, layout);
        else if (const FolderItemPtr support = TimerWindowHost::current().am_FolderSupport())
            saveTo(support->child("TimerInfo"), layout);
    }
    // The timers are switched off whether or not anything was saved.
    mTimers.Mode(TimerManager::kModeOff);
    TimerWindowHost::current().documentClosedNotification(uid);
}
