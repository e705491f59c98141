/*
 * Stops the running player through the bus and, when "QUIT" is set, closes it as well. The
 * description text fills or removes its "^0" placeholder depending on "QUIT".
 */
#include "actions/ActioniTunesStop.h"

#include "actions/MediaPlayerService.h"
#include "platform/TextFunctions.h"

#include <exception>

namespace {
const QString kQuit = QStringLiteral("QUIT");
} // namespace

void ActioniTunesStop::Constructor() {
    ActioniTunes::Constructor();
    Parameter(kQuit, false);
}

void ActioniTunesStop::Execute() {
    try {
        const QString busName = playerBusName();
        if (busName.isEmpty())
            return;
        MediaPlayerService::current().send(busName, MediaPlayerService::Command::Stop);
        // Quitting follows the stop and happens only when a player was found, since an empty bus
        // name returned earlier.
        if (Parameter(kQuit).toBool())
            iTunes_Close();
    } catch (const std::exception&) {
        reportInvalidParameters();
    }
}

QString ActioniTunesStop::ActionDescription() {
    const QString text = localizedString(actionName());
    if (Parameter(kQuit).toBool())
        return Replace(text, QStringLiteral("^0"),
                       localizedString(QStringLiteral("then quit the application")));
    // With the "^0" removed, a blank left beside it is trimmed: a text such as "Stop ^0" becomes
    // "Stop".
    return Replace(text, QStringLiteral("^0"), QString()).trimmed();
}
