#include "actions/ActioniTunes.h"

#include "actions/ApplicationFiles.h"
#include "actions/MediaPlayerService.h"
#include "actions/OwnApplication.h"
#include "platform/DialogService.h"
#include "platform/EventWait.h"
#include "platform/TextFunctions.h"

namespace {
const QString kPlayerURL = QStringLiteral("URL");
} // namespace

void ActioniTunes::Constructor() {
    FileTargetAction::Constructor();
}

QString ActioniTunes::ActionDescription() {
    return Action::ActionDescription();
}

QString ActioniTunes::locatedPlayer() {
    const FolderItemPtr target = ActionTarget();
    return target ? ApplicationFiles::creator(*target) : QString();
}

QString ActioniTunes::playerBusName() {
    return MediaPlayerService::current().runningPlayer(locatedPlayer());
}

QString ActioniTunes::anyPlayerBusName() {
    return MediaPlayerService::current().runningPlayer(QString());
}

bool ActioniTunes::IsValid() {
    return ActionTarget() != nullptr || !playerBusName().isEmpty();
}

bool ActioniTunes::OpenDialogIsSelectionRight(const FolderItemPtr& item) {
    return item && ApplicationFiles::isApplication(*item);
}

void ActioniTunes::ActionDialog_SelectTarget() {
    DialogService::FileRequest request;
    request.title = localizedString(QStringLiteral("Please locate iTunes application"));
    request.filter = ApplicationFiles::chooserFilter();
    const FolderItemPtr pick = DialogService::current().chooseFileToOpen(request);
    // Unlike the other choosers, a cancel is answered with the message too.
    if (!pick || !OpenDialogIsSelectionRight(pick)) {
        MsgBox(localizedString(QStringLiteral("This is not the right kind of file")));
        return;
    }
    Parameter(kPlayerURL, pick->absolutePath());
}

bool ActioniTunes::iTunes_Launch(bool wait) {
    mLaunchUnanswered = false;
    if (!IsValid())
        return false;
    if (!playerBusName().isEmpty())
        return true;
    const FolderItemPtr target = ActionTarget();
    if (!target)
        return false;
    MediaPlayerService& players = MediaPlayerService::current();
    // The bus is asked again only when a player comes or goes, never in a loop that takes a core's
    // time for as long as a player that never answers keeps the wait going. The watch starts before
    // the player does, so that one quick to come is not missed.
    EventWait playerWait;
    const std::unique_ptr<QObject> watch =
        wait ? players.watchPlayers([&playerWait] { playerWait.wake(); }) : nullptr;
    if (!players.launch(*target))
        return false;
    if (wait) {
        // A wait of exactly kLaunchWaitTicks still waits; a quit ends it at once.
        const WaitEnd end =
            playerWait.run(kLaunchWaitTicks + 1, [this] { return !playerBusName().isEmpty(); });
        mLaunchUnanswered = end == WaitEnd::TimeUp;
        if (end != WaitEnd::Done)
            return false;
    }
    OwnApplication::bringToFront();
    return true;
}

void ActioniTunes::reportLaunchFailure() {
    const FolderItemPtr target = ActionTarget();
    if (!mLaunchUnanswered || !target) {
        reportInvalidParameters();
        return;
    }
    reportFailure(Replace(localizedString(QStringLiteral("The music player did not answer: ^0")),
                          QStringLiteral("^0"),
                          QLatin1Char('"') + ApplicationFiles::shownName(*target) + QLatin1Char('"')));
}

void ActioniTunes::iTunes_Close() {
    MediaPlayerService::current().send(playerBusName(), MediaPlayerService::Command::Quit);
}

void ActioniTunes::iTunes_BringToFront(bool value) {
    if (value)
        MediaPlayerService::current().send(playerBusName(), MediaPlayerService::Command::Raise);
}

bool ActioniTunes::iTunes_VisualizerEnable(bool value) {
    if (!value) {
        iTunes_BringToFront(true);
        OwnApplication::bringToFront();
    }
    return false;
}

void ActioniTunes::reportVisualizerUnavailable() {
    reportFailure(localizedString(
        QStringLiteral("The music player's visualizer cannot be switched on this computer.")));
}
