#include "actions/ActionBlankScreen.h"

#include "actions/OwnApplication.h"
#include "macsys/ZRK_LibMacSystem.h"
#include "timers/ScreenWindows.h"

void ActionBlankScreen::Constructor() {
    ActionKind::Constructor();
}

void ActionBlankScreen::Execute() {
    // Read before anything changes: the window keeps it.
    const std::int32_t volume = ZRK_LibMacSystem::SystemSoundOutputVolumeGet();
    if (!OwnApplication::bringToFront()) {
        reportFailure(localizedString(QStringLiteral("The application could not be brought to the front.")));
        return;
    }
    // What the user had before the muting is what ending the blank screen gives back.
    const bool wasMuted = ZRK_LibMacSystem::CASystemSoundOutputMuted();
    ZRK_LibMacSystem::CASystemSoundOutputMuted(true);
    // A sound output that fails is told in the log; the screen blanks all the same.
    reportSoundOutputFailure();
    ZRK_LibMacSystem::SystemUIMode(ZRK_LibMacSystem::kUIModeAllHidden, kPresentationOptions);
    if (ScreenWindows::current().BlankScreenWindowDisplay(volume, wasMuted, whenEnded()))
        return;
    // No window would ever undo the muting and the locks: undo them here.
    ZRK_LibMacSystem::CASystemSoundOutputMuted(wasMuted);
    reportSoundOutputFailure();
    ZRK_LibMacSystem::SystemUIMode(ZRK_LibMacSystem::kUIModeNormal, 0);
    reportFailure(localizedString(QStringLiteral("The blank screen cannot be shown.")));
}

std::function<void()> ActionBlankScreen::whenEnded() {
    // The window keeps the action until the user ends the blank screen, however long after the run:
    // a sound output that fails to come back is then told where this action's failures go.
    const auto self = std::dynamic_pointer_cast<ActionBlankScreen>(weak_from_this().lock());
    if (!self)
        return {};
    return [self] { self->reportSoundOutputFailure(); };
}
