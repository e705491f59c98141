/*
 * Asks the running player to switch its visualizer off. When no player runs it does nothing; when
 * the switch reports failure the action reports the visualizer as unavailable.
 */
#include "actions/ActioniTunesVisualizerOff.h"

#include <exception>

void ActioniTunesVisualizerOff::Constructor() {
    ActioniTunes::Constructor();
}

void ActioniTunesVisualizerOff::Execute() {
    try {
        if (anyPlayerBusName().isEmpty())
            return;
        if (!iTunes_VisualizerEnable(false))
            reportVisualizerUnavailable();
    } catch (const std::exception&) {
        reportInvalidParameters();
    }
}

QString ActioniTunesVisualizerOff::ActionDescription() {
    return localizedString(actionName());
}
