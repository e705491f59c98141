/*
 * Makes the music player play, launching it first if needed. The "FILE" parameter picks between
 * playing the current selection and opening that file. A launch failure or an exception is
 * reported, and sound is unmuted only after the player accepted the request.
 */
#include "actions/ActioniTunesPlay.h"

#include "actions/MediaPlayerService.h"
#include "platform/TextFunctions.h"

#include <QFileInfo>
#include <QUrl>
#include <exception>

namespace {
const QString kFile = QStringLiteral("FILE");
} // namespace

void ActioniTunesPlay::Constructor() {
    ActioniTunes::Constructor();
    Parameter(kFile, QString());
}

bool ActioniTunesPlay::sendPlay(const QString& busName) {
    MediaPlayerService& player = MediaPlayerService::current();
    const QString file = Parameter(kFile).toString();
    if (file.isEmpty())
        return player.send(busName, MediaPlayerService::Command::Play);
    // The path goes as a file URL, which openUri sends fully encoded, so a space in the path
    // travels as %20.
    return player.openUri(busName, QUrl::fromLocalFile(file));
}

void ActioniTunesPlay::Execute() {
    try {
        // Launching and waiting come first, so playerBusName has a running player to find.
        if (!iTunes_Launch(true)) {
            reportLaunchFailure();
            return;
        }
        // Unmuting depends on sendPlay's result, so a player that refused the request leaves the
        // sound muted.
        if (sendPlay(playerBusName()))
            unMutedSound();
    } catch (const std::exception&) {
        reportInvalidParameters();
    }
}

QString ActioniTunesPlay::ActionDescription() {
    if (!IsValid())
        return {};
    const QString file = Parameter(kFile).toString();
    // A path whose folder is gone still names its file: the description only shows the name.
    const QString shown = file.isEmpty()
                              ? localizedString(QStringLiteral("the selected song"))
                              : QStringLiteral("\"") + QFileInfo(file).fileName() + QStringLiteral("\"");
    return Replace(localizedString(actionName()), QStringLiteral("^0"), shown);
}
