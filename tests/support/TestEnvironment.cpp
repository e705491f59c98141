#include "support/TestEnvironment.h"

#include "macsys/RecordingServices.h"
#include "platform/Clock.h"
#include "platform/IsolatedEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
QTemporaryDir& homeFolder() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tarvex-test-home-XXXXXX"));
    return folder;
}

std::shared_ptr<RecordingDialogService>& recorder() {
    static auto service = std::make_shared<RecordingDialogService>();
    return service;
}
} // namespace

void TestEnvironment::prepareProcess() {
    // The build's bundle (resources/ copied beside the programs), unless a run points elsewhere.
    IsolatedEnvironment::setDefault("TARVEX_BUNDLE_DIR", TARVEX_TEST_BUNDLE_DIR);
    IsolatedEnvironment::setDefault("TARVEX_SOURCE_DIR", TARVEX_TEST_SOURCE_DIR);
    IsolatedEnvironment::apply(homeFolder().path());
}

QString TestEnvironment::homePath() {
    return homeFolder().path();
}

RecordingDialogService& TestEnvironment::dialogs() {
    return *recorder();
}

void TestEnvironment::SetUp() {
    // Tests of the real backends, a real browser or network install them themselves.
    RecordingServices::install(recorder());
}

void TestEnvironment::TearDown() {
    RecordingServices::remove();
    Clock::setCurrent(nullptr);
}
