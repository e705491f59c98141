#include "support/TestEnvironment.h"

#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/NetworkStatus.h"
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
}

void TestEnvironment::TearDown() {
    DialogService::setCurrent(nullptr);
    UrlOpener::setCurrent(nullptr);
    NetworkStatus::setCurrent(nullptr);
    Clock::setCurrent(nullptr);
}
