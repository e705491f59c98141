/*
 * Holds the process-wide fuzzing state in two function-local statics: a temporary home folder and
 * a recording dialog service, each created on first use and kept until exit. prepare must run
 * before any input. It points the isolated environment at that folder and makes the scratch
 * subfolder inside it. It then creates the application object, opens the bundle, registers the
 * action kinds and installs the recorder. afterInput empties the recorder between inputs.
 */
#include "FuzzEnvironment.h"

#include "actions/ActionKinds.h"
#include "foundation/ZRKAppBundle.h"
#include "macsys/RecordingServices.h"
#include "platform/IsolatedEnvironment.h"
#include "platform/RecordingDialogService.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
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
} // namespace

void FuzzEnvironment::prepare(int* argc, char*** argv) {
    IsolatedEnvironment::setDefault("TARVEX_BUNDLE_DIR", TARVEX_FUZZ_BUNDLE_DIR);
    IsolatedEnvironment::apply(homeFolder().path());
    // scratchPath lies inside the home folder, so the scratch folder can only be made once that
    // folder exists.
    QDir().mkpath(scratchPath());

    // Lives as long as the process: the targets' widgets and timers need it.
    new QApplication(*argc, *argv);
    static ZRKAppBundle app;
    app.open();
    registerActionKinds();

    RecordingServices::install(recorder());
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
