/*
 * Asks the running player to switch its visualizer on and reports when that cannot be done;
 * cancelling sends the off request.
 */
#include "actions/ActioniTunesVisualizerOn.h"

#include <exception>

void ActioniTunesVisualizerOn::Constructor() {
    ActioniTunes::Constructor();
}

void ActioniTunesVisualizerOn::Execute() {
    try {
        if (anyPlayerBusName().isEmpty())
            return;
        if (!iTunes_VisualizerEnable(true))
            reportVisualizerUnavailable();
    } catch (const std::exception&) {
        reportInvalidParameters();
    }
}

QString ActioniTunesVisualizerOn::ActionDescription() {
    return localizedString(actionName());
}

// No check for a running player here, and the result is not looked at.
void ActioniTunesVisualizerOn::ExecuteCancel() {
    iTunes_VisualizerEnable(false);
}
