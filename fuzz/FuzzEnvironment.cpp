#include "FuzzEnvironment.h"

#include "actions/ActionKinds.h"
#include "foundation/ZRKAppBundle.h"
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

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace {
QTemporaryDir& homeFolder() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tarvex-fuzz-home-XXXXXX"));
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

void FuzzEnvironment::prepare(int* argc, char*** argv) {
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("TZ", "Europe/Berlin");
    setDefault("TARVEX_BUNDLE_DIR", TARVEX_FUZZ_BUNDLE_DIR);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    const QByteArray home = homeFolder().path().toUtf8();
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
    setenv("XDG_CONFIG_DIRS", (home + "/etc-xdg").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").constData(), 1);
    for (const char* folder : {"/runtime", "/.config", "/.local/share", "/scratch"})
        QDir().mkpath(homeFolder().path() + QLatin1String(folder));
    QFile::setPermissions(homeFolder().path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // Lives as long as the process: the targets' widgets and timers need it.
    new QApplication(*argc, *argv);
    static ZRKAppBundle app;
    app.open();
    registerActionKinds();

    DialogService::setCurrent(recorder());
    UrlOpener::setCurrent(std::make_shared<RecordingUrlOpener>());
    NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(false));
    AlertSoundPlayer::setCurrent(std::make_shared<RecordingAlertSoundPlayer>());
    SystemBeep::setCurrent(std::make_shared<RecordingSystemBeep>());
    SoundFilePlayer::setCurrent(std::make_shared<RecordingSoundFilePlayer>());
    ApplicationQuitter::setCurrent(std::make_shared<RecordingApplicationQuitter>());
    AttentionService::setCurrent(std::make_shared<RecordingAttentionService>());
    AudioOutputService::setCurrent(std::make_shared<RecordingAudioOutputService>());
    AuthorizationService::setCurrent(std::make_shared<RecordingAuthorizationService>());
    CursorService::setCurrent(std::make_shared<RecordingCursorService>());
    PresentationModeService::setCurrent(std::make_shared<RecordingPresentationModeService>());
    ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
    SystemEventService::setCurrent(std::make_shared<RecordingSystemEventService>());
    WindowEffectsService::setCurrent(std::make_shared<RecordingWindowEffectsService>());
}

QString FuzzEnvironment::scratchPath() {
    return homeFolder().path() + QStringLiteral("/scratch");
}

FolderItemPtr FuzzEnvironment::scratchFile(const QString& name, const QByteArray& bytes) {
    const FolderItemPtr file = FolderItem::fromPath(scratchPath() + QLatin1Char('/') + name);
    file->writeAll(bytes);
    return file;
}

void FuzzEnvironment::afterInput() {
    recorder()->clear();
}
