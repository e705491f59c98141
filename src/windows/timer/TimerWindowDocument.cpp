#include "windows/timer/TimerWindowDocument.h"

#include "actions/ActionKindRules.h"
#include "controls/ClockBar.h"
#include "controls/MainBar.h"
#include "foundation/Locales.h"
#include "platform/DialogService.h"
#include "platform/Dictionary.h"
#include "platform/NumberFormat.h"
#include "platform/UserFolder.h"
#include "platform/VariantArray.h"
#include "storage/AppDocument.h"
#include "storage/AppPreferences.h"
#include "storage/TimerServiceHolder.h"
#include "storage/TimerWindowStatus.h"
#include "timers/TimerLabel.h"
#include "ui_MainWindow.h"
#include "windows/host/TimerWindowCompanions.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/timer/MainWindow.h"

#include <QGuiApplication>

TimerWindowDocument::TimerWindowDocument(MainWindow& window, Ui::MainWindow& ui) : mWindow(window), ui(ui) {}

void TimerWindowDocument::read() {
    const std::shared_ptr<AppDocument>& document = mWindow.document();
    MainWindow::TimerController* controller = mWindow.timerController();
    std::vector<TimerServiceInterface*> timers;
    controller->List(timers);
    if (const FolderItemPtr package = document->file()) {
        for (TimerServiceInterface* timer : timers)
            timer->Load(package->child(timer->ServiceID() + ".xml"));
    }
    // The actions read from the document report on this window.
    for (TimerServiceInterface* timer : timers)
        ActionKindRules::attachContainer(timer->ActionToFire(), &mWindow);
    ui.EditStored->setStyledTextRtf(document->eventsLog());
    ui.StaticTimerAlarm2->Ticker(nullptr, 0, false);

    const auto status = document->data().objectAs<TimerWindowStatus>();
    if (status) {
        mWindow.setTitle(status->title());
        if (status->hasValidWindowBounds()) {
            mWindow.MAINWD_PositionAtOpen(status->left(), status->top(), status->height());
            mWindow.setHeight(status->height());
        }
        mWindow.pLastTimerBtnIndex = status->timerButtonIndex();
        mWindow.pShowStoredLog = status->eventsLogVisible();
        ui.TimerSetterChrono->Selection(status->chronometerFieldSelected());
        ui.TimerSetter->Selection(status->countDownFieldSelected());
        ui.EditTime->Selection(status->alarmTimeFieldSelected());
        ui.EditDate->Selection(status->alarmDateFieldSelected());
        controller->logMail().nextMoment(status->nextLogSendDate());
        if (const auto pref = TimerWindowHost::current().gAppPref())
            controller->logMail().resume(pref->eventLogSend(), pref->eventLogSendRate());
        mWindow.setHeight(status->height());
        if (mWindow.pShowStoredLog) {
            // The log-shown limits hold for a restored height too.
            mWindow.StoredInfoShowHide(true);
            mWindow.setHeight(std::clamp(status->height(), mWindow.pMinHeights[1],
                                         std::max(mWindow.pMinHeights[1], mWindow.MaxHeight())));
            ui.EditStored->resize(ui.EditStored->width(), mWindow.Height() - ui.EditStored->y() - 20);
            mWindow.MainWD_ContentThicknessManager();
        } else {
            mWindow.StoredInfoShowHide(false);
        }
    } else {
        mWindow.pShowStoredLog = false;
        mWindow.StoredInfoShowHide(false);
    }

    ui.NavBar->RgnSelect(mWindow.pLastTimerBtnIndex);
    if (ui.NavBar->RgnSelect() == -1)
        ui.ClockBtn->RgnSelect(0);
}

void TimerWindowDocument::startLaunchTimers(bool fromSupportFolder) {
    MainWindow::TimerController* controller = mWindow.timerController();
    std::vector<TimerServiceInterface*> timers;
    controller->List(timers);
    bool asked = false;
    bool allowed = true;
    while (!timers.empty()) {
        TimerServiceInterface* timer = timers.back();
        timers.pop_back();
        if (!timer->launchAtStartup())
            continue;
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
    return pref && pref->isFirstLaunch() ? UserFolder::documents() : nullptr;
}

void TimerWindowDocument::save() {
    const std::shared_ptr<AppDocument>& document = mWindow.document();
    if (!document)
        return;
    if (const FolderItemPtr file = document->file()) {
        saveTo(file);
        return;
    }
    const FolderItemPtr support = TimerWindowHost::current().am_FolderSupport();
    if (mWindow.index() == 0 && support) {
        saveTo(support->child("TimerInfo"));
        return;
    }
    DialogService::FileRequest request;
    request.initialFolder = saveDialogFolder();
    request.suggestedName = "TimerInfo" + Format(mWindow.index(), "\\_000");
    request.parent = &mWindow;
    saveTo(DialogService::current().chooseFileToSave(request));
}

void TimerWindowDocument::saveAs() {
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
    saveTo(destination);
}

void TimerWindowDocument::saveTo(const FolderItemPtr& destination) {
    const std::shared_ptr<AppDocument>& document = mWindow.document();
    if (!destination || !document)
        return;
    MainWindow::TimerController* controller = mWindow.timerController();
    if (const auto status = document->data().objectAs<TimerWindowStatus>()) {
        status->title(mWindow.Title());
        status->left(mWindow.Left());
        status->top(mWindow.Top());
        status->height(mWindow.Height());
        status->width(mWindow.Width());
        status->eventsLogVisible(mWindow.isLogShown());
        status->timerButtonIndex(mWindow.shownPage());
        status->chronometerFieldSelected(ui.TimerSetterChrono->Selection());
        status->countDownFieldSelected(ui.TimerSetter->Selection());
        status->alarmDateFieldSelected(ui.EditDate->Selection());
        status->alarmTimeFieldSelected(ui.EditTime->Selection());
        status->nextLogSendDate(controller->logMail().nextMoment());
    }
    auto timers = std::make_shared<VariantArray>();
    for (TimerServiceInterface* timer : controller->List()) {
        if (auto* object = dynamic_cast<TimerLabel*>(timer))
            timers->append(Variant(std::make_shared<TimerServiceHolder>(object)));
    }
    document->timersSettings(timers);
    document->eventsLog(ui.EditStored->styledTextRtf());
    // The document's store shows its own error dialog with the reason when it fails.
    document->store(Variant(destination));
}

bool TimerWindowDocument::askForQuit() {
    const auto pref = TimerWindowHost::current().gAppPref();
    // Option as the events being handled carry it; the keyboard is never polled.
    const bool option = QGuiApplication::keyboardModifiers() & Qt::AltModifier;
    const bool needed = mWindow.timerController()->hasTimerActive() &&
                        !TimerWindowHost::current().gQuitSilently() &&
                        (!(pref && pref->quitSilently()) || option);
    if (!needed)
        return true;
    auto editor = std::make_shared<Dictionary>();
    TimerWindowCompanions::current().AlertQuitDisplay(editor);
    return editor->hasKey(QStringLiteral("ACTION"));
}

bool TimerWindowDocument::cancelClose() {
    // When the session ends nobody can answer the quit alert or the authentication, and a window
    // that stayed would stop the quit and lose the user's work. It can end while one of them is up.
    const auto sessionEnds = [] { return TimerWindowHost::current().quittingWithoutQuestions(); };
    if (sessionEnds())
        return false;
    if (!askForQuit())
        return !sessionEnds();
    const auto pref = TimerWindowHost::current().gAppPref();
    if (!(pref && pref->quitOnIdle()) || !mWindow.timerController()->hasTimerActive())
        return false;
    if (TimerWindowHost::current().App_ValidateWithPassword() || sessionEnds())
        return false;
    if (!mWindow.isVisible())
        mWindow.show();
    return true;
}

void TimerWindowDocument::quit() {
    const std::shared_ptr<AppDocument>& document = mWindow.document();
    const QString uid = document ? document->uid() : QString();
    if (document && mWindow.index() == 0) {
        // The default document goes back to its own package; the support folder's "TimerInfo"
        // only takes one that has none, never a document opened from elsewhere.
        if (const FolderItemPtr file = document->file())
            saveTo(file);
        else if (const FolderItemPtr support = TimerWindowHost::current().am_FolderSupport())
            saveTo(support->child("TimerInfo"));
    }
    mWindow.timerController()->Mode(TimerManager::kModeOff);
    TimerWindowHost::current().documentClosedNotification(uid);
}
