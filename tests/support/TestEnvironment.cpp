#include "support/TestEnvironment.h"

#include "macsys/RecordingAttentionService.h"
#include "macsys/RecordingAudioOutputService.h"
#include "macsys/RecordingAuthorizationService.h"
#include "macsys/RecordingCursorService.h"
#include "macsys/RecordingPresentationModeService.h"
#include "macsys/RecordingProcessService.h"
#include "macsys/RecordingSystemEventService.h"
#include "macsys/RecordingWindowEffectsService.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/NetworkStatus.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingApplicationQuitter.h"
#include "platform/RecordingSoundFilePlayer.h"
#include "platform/RecordingSystemBeep.h"
#include "platform/RecordingUrlOpener.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
QTemporaryDir& homeFolder() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tarvex-test-home-XXXXXX"));
    return folder;
}

std::shared_ptr<RecordingDialogService>& recorder() {
    static auto service = std::make_shared<RecordingDialogService>();
    return service;
}

void setDefault(const char* name, const char* value) {
    if (!std::getenv(name))
        setenv(name, value, 1);
}
} // namespace

void TestEnvironment::prepareProcess() {
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("TZ", "Europe/Berlin");
    // The build's bundle (resources/ copied beside the programs), unless a run points elsewhere.
    setDefault("TARVEX_BUNDLE_DIR", TARVEX_TEST_BUNDLE_DIR);
    setDefault("TARVEX_SOURCE_DIR", TARVEX_TEST_SOURCE_DIR);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    const QByteArray home = homeFolder().path().toUtf8();
    setenv("HOME", home.constData(), 1);
    // A remote tool that some test starts finds no input devices rather than the machine's own.
    setenv("TARVEX_INPUT_DIR", (home + "/no-input-devices").constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
    // Keep the user's own folder names (user-dirs.dirs) out of the tests.
    setenv("XDG_CONFIG_DIRS", (home + "/etc-xdg").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").constData(), 1);
    QDir().mkpath(homeFolder().path() + QStringLiteral("/runtime"));
    QFile::setPermissions(homeFolder().path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(homeFolder().path() + QStringLiteral("/.config"));
    QDir().mkpath(homeFolder().path() + QStringLiteral("/.local/share"));
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QString TestEnvironment::homePath() {
    return homeFolder().path();
}

RecordingDialogService& TestEnvironment::dialogs() {
    return *recorder();
}

void TestEnvironment::SetUp() {
    DialogService::setCurrent(recorder());
    // No test opens a real browser or asks the real network; tests that need either install their own.
    UrlOpener::setCurrent(std::make_shared<RecordingUrlOpener>());
    NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(false));
    // No test makes a real sound.
    AlertSoundPlayer::setCurrent(std::make_shared<RecordingAlertSoundPlayer>());
    SystemBeep::setCurrent(std::make_shared<RecordingSystemBeep>());
    SoundFilePlayer::setCurrent(std::make_shared<RecordingSoundFilePlayer>());
    // No test quits the test program.
    ApplicationQuitter::setCurrent(std::make_shared<RecordingApplicationQuitter>());
    // Nor changes the volume, asks for authentication, locks the session, signals a process, sends a
    // power request or moves the pointer: tests of the real backends install them explicitly.
    AttentionService::setCurrent(std::make_shared<RecordingAttentionService>());
    AudioOutputService::setCurrent(std::make_shared<RecordingAudioOutputService>());
    AuthorizationService::setCurrent(std::make_shared<RecordingAuthorizationService>());
    CursorService::setCurrent(std::make_shared<RecordingCursorService>());
    PresentationModeService::setCurrent(std::make_shared<RecordingPresentationModeService>());
    ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
    SystemEventService::setCurrent(std::make_shared<RecordingSystemEventService>());
    WindowEffectsService::setCurrent(std::make_shared<RecordingWindowEffectsService>());
}

void TestEnvironment::TearDown() {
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
    Clock::setCurrent(nullptr);
}
