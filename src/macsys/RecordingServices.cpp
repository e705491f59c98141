/*
 * Swaps fifteen system services for recording fakes and back. install() hands over the test's own
 * dialog service and creates a new fake for each of the other fourteen; remove() passes nullptr to
 * the same fifteen. A test calls install() before the code under test reaches any of these
 * services, and remove() when it is done, so that no fake outlives its test.
 */
#include "macsys/RecordingServices.h"

#include "macsys/RecordingAttentionService.h"
#include "macsys/RecordingAudioOutputService.h"
#include "macsys/RecordingAuthorizationService.h"
#include "macsys/RecordingCursorService.h"
#include "macsys/RecordingPresentationModeService.h"
#include "macsys/RecordingProcessService.h"
#include "macsys/RecordingSystemEventService.h"
#include "macsys/RecordingWindowEffectsService.h"
#include "platform/DialogService.h"
#include "platform/NetworkStatus.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingApplicationQuitter.h"
#include "platform/RecordingDialogService.h"
#include "platform/RecordingSoundFilePlayer.h"
#include "platform/RecordingSystemBeep.h"
#include "platform/RecordingUrlOpener.h"

// The dialog service comes from the caller so the test keeps a handle to inspect it; the other
// fakes are not kept here, so a test reaches them through the service each was handed to. Every
// call creates new fakes, so calls recorded by earlier ones are not carried over.
void RecordingServices::install(std::shared_ptr<RecordingDialogService> dialogs) {
    DialogService::setCurrent(std::move(dialogs));
    // Neither a real browser nor the real network: the network reads as down.
    UrlOpener::setCurrent(std::make_shared<RecordingUrlOpener>());
    NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(false));
    // No real sound.
    AlertSoundPlayer::setCurrent(std::make_shared<RecordingAlertSoundPlayer>());
    SystemBeep::setCurrent(std::make_shared<RecordingSystemBeep>());
    SoundFilePlayer::setCurrent(std::make_shared<RecordingSoundFilePlayer>());
    // The program is not quit.
    ApplicationQuitter::setCurrent(std::make_shared<RecordingApplicationQuitter>());
    // Nor the volume changed, authentication asked, the session locked, a process signalled, a power
    // request sent or the pointer moved.
    AttentionService::setCurrent(std::make_shared<RecordingAttentionService>());
    AudioOutputService::setCurrent(std::make_shared<RecordingAudioOutputService>());
    AuthorizationService::setCurrent(std::make_shared<RecordingAuthorizationService>());
    CursorService::setCurrent(std::make_shared<RecordingCursorService>());
    PresentationModeService::setCurrent(std::make_shared<RecordingPresentationModeService>());
    ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
    SystemEventService::setCurrent(std::make_shared<RecordingSystemEventService>());
    WindowEffectsService::setCurrent(std::make_shared<RecordingWindowEffectsService>());
}

void RecordingServices::remove() {
    // The same list as install(); a service added there has to be added here as well, or its fake
    // stays in place after the test.
    DialogService::setCurrent(nullptr);
    UrlOpener::setCurrent(nullptr);
    NetworkStatus::setCurrent(nullptr);
    AlertSoundPlayer::setCurrent(nullptr);
    SystemBeep::setCurrent(nullptr);
    SoundFilePlayer::setCurrent(nullptr);
    ApplicationQuitter::setCurrent(nullptr);
    AttentionService::setCurrent(nullptr);
    AudioOutputService::setCurrent(nullptr);
    AuthorizationService::setCurrent(nullptr);
    CursorService::setCurrent(nullptr);
    PresentationModeService::setCurrent(nullptr);
    ProcessService::setCurrent(nullptr);
    SystemEventService::setCurrent(nullptr);
    WindowEffectsService::setCurrent(nullptr);
}
