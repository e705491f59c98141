#include "timers/ActionPlaySystemSnd.h"

#include "platform/AlertSoundPlayer.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/RuntimeException.h"
#include "platform/StoredValueBounds.h"
#include "platform/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {
const QString kPlays = QStringLiteral("NTMS");
const QString kSPTM = QStringLiteral("SPTM");
constexpr std::int32_t kInvalidParameter = -50;
// Successive plays start more than this many ticks apart (about a second).
constexpr std::int64_t kTicksBetweenPlays = 60;
} // namespace

void ActionPlaySystemSnd::Constructor() {
    Action::Constructor();
    pActionParams->setValue(kPlays, std::int32_t{1});
    pActionParams->setValue(kSPTM, std::int32_t{1});
}

FolderItemPtr ActionPlaySystemSnd::ActionTarget() {
    return fileTargetFromURL();
}

void ActionPlaySystemSnd::XmlRead(const XmlNode& element) {
    Action::XmlRead(element);
    bringRingsIntoRange();
}

void ActionPlaySystemSnd::propertiesList(const DictionaryPtr& dict) {
    Action::propertiesList(dict);
    bringRingsIntoRange();
}

void ActionPlaySystemSnd::bringRingsIntoRange() {
    if (!pActionParams || !pActionParams->hasKey(kPlays))
        return;
    // Below one ring (0, negative, no number) rings once, as it always did; beyond the menu, its
    // most; a fraction, its whole rings.
    static const StoredValueBounds rings(
        QStringLiteral("A system-sound action's ring count"),
        {{kPlays, 1, kMostRings, true, {}, [](double number) {
              if (!(number >= 1))
                  return Variant(std::int32_t{1});
              return Variant(static_cast<std::int32_t>(std::min(std::trunc(number), double(kMostRings))));
          }}});
    rings.apply(*pActionParams);
}

bool ActionPlaySystemSnd::IsValid() {
    return ActionTarget() != nullptr;
}

QString ActionPlaySystemSnd::ActionDescription() {
    return fileTargetDescription([](const FolderItem& item) { return item.name(); });
}

bool ActionPlaySystemSnd::hasSoundOutput() {
    try {
        return AlertSoundPlayer::current().hasSoundOutput();
    } catch (const std::exception&) {
        return false;
    }
}

bool ActionPlaySystemSnd::canPlaySystemSound(const FolderItem& item) {
    try {
        return AlertSoundPlayer::current().canPlay(item);
    } catch (const std::exception&) {
        return false;
    }
}

void ActionPlaySystemSnd::Execute() {
    try {
        const FolderItemPtr target = ActionTarget();
        if (!target) {
            NotifyActionErrorEvent(kInvalidParameter,
                                   localizedString(QStringLiteral("Invalid Action Parameter(s)")));
            return;
        }
        if (!hasSoundOutput()) {
            NotifyActionErrorEvent(kInvalidParameter, localizedString(QStringLiteral(
                                                          "There is no sound output on this computer.")));
            return;
        }
        if (!canPlaySystemSound(*target)) {
            // This message is the player's own and is not translated.
            NotifyActionErrorEvent(
                kInvalidParameter,
                Replace(QStringLiteral("An error occurred while trying to play system sound ^0"),
                        QStringLiteral("^0"), QLatin1Char('"') + target->name() + QLatin1Char('"')));
            return;
        }
        unMutedSound();
        if (!pActionParams)
            throw NilObjectException(QStringLiteral("The action has no parameters"));
        const std::int32_t plays = pActionParams->value(kPlays).toInt32();

        AlertSoundPlayer& player = AlertSoundPlayer::current();
        // The interval is counted from the start of the previous play.
        std::int64_t lastPlay = Ticks();
        player.play(*target);
        if (plays > 1) {
            pIsRunning = true;
            std::int32_t count = 1;
            // The rings are bounded by their count, not by a time; a Stop or the application's end
            // ends them at once.
            waitWithEvents(std::numeric_limits<std::int64_t>::max(), [&] {
                // "NTMS" is read on every pass, so that lowering it ends the repeats at once.
                if (pStopAction || count >= std::min(pActionParams->value(kPlays).toInt32(), kMostRings))
                    return true;
                if (Ticks() - lastPlay > kTicksBetweenPlays) {
                    lastPlay = Ticks();
                    player.play(*target);
                    ++count;
                }
                return false;
            });
        }
        pIsRunning = false;
        pStopAction = false;
    } catch (const std::exception&) {
        pIsRunning = false;
        pStopAction = false;
        NotifyActionErrorEvent(kInvalidParameter,
                               localizedString(QStringLiteral("Invalid Action Parameter(s)")));
    }
}

void ActionPlaySystemSnd::ExecuteCancel() {
    if (pIsRunning)
        pStopAction = true;
}

void ActionPlaySystemSnd::playAlertBeforeExec(bool) {
    // The beep before a system sound is not offered: "BEEP" keeps the value it came with.
}
