#pragma once

#include "actions/CommandRunner.h"
#include "actions/RecordingCommandRunner.h"
#include "platform/NetworkStatus.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UrlOpener.h"
#include "timers/ActionTestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Helpers of the tests of the web, FTP, mail and ping kinds (in their own namespace: every action
// test links into the same program).
namespace networkactiontest {

// Stand-ins for curl, mail and ping in a temporary folder put first on PATH for as long as the
// object lives. Each records its arguments and its standard input beside itself, prints what the
// test told it to and ends with the exit status the test chose; none reaches the network or a mail
// server.
class FakeProgramFolder {
public:
    FakeProgramFolder() : mSavedPath(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(mFolder.path()) + ':' + mSavedPath);
    }
    ~FakeProgramFolder() { qputenv("PATH", mSavedPath); }
    FakeProgramFolder(const FakeProgramFolder&) = delete;
    FakeProgramFolder& operator=(const FakeProgramFolder&) = delete;

    // Writes the program; it exits 0 and prints nothing until told otherwise.
    void install(const QString& name) {
        static const QByteArray script =
            "#!/bin/sh\n"
            "here=$(dirname \"$0\")\n"
            "name=$(basename \"$0\")\n"
            ": > \"$here/$name.args\"\n"
            "for a in \"$@\"; do printf '%s\\000' \"$a\" >> \"$here/$name.args\"; done\n"
            "cat > \"$here/$name.stdin\"\n"
            "[ -f \"$here/$name.out\" ] && cat \"$here/$name.out\"\n"
            "[ -f \"$here/$name.err\" ] && cat \"$here/$name.err\" >&2\n"
            "[ -f \"$here/$name.exit\" ] && exit \"$(cat \"$here/$name.exit\")\"\n"
            "exit 0\n";
        write(name, script);
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void setExitCode(const QString& name, int code) { write(name + ".exit", QByteArray::number(code)); }
    void setOutput(const QString& name, const QByteArray& bytes) { write(name + ".out", bytes); }
    void setErrorOutput(const QString& name, const QByteArray& bytes) { write(name + ".err", bytes); }

    bool ran(const QString& name) const { return QFile::exists(path(name + ".args")); }
    // The arguments of the last run, each exactly as the program received it.
    QStringList arguments(const QString& name) const {
        QByteArray bytes = read(name + ".args");
        if (bytes.endsWith('\0'))
            bytes.chop(1);
        QStringList list;
        if (!ran(name))
            return list;
        for (const QByteArray& part : bytes.split('\0'))
            list.append(QString::fromUtf8(part));
        return list;
    }
    QByteArray standardInput(const QString& name) const { return read(name + ".stdin"); }
    QString path(const QString& name) const { return mFolder.filePath(name); }

private:
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir mFolder;
    QByteArray mSavedPath;
};

// The action fixture with a recording command runner, a recording URL opener, a connected network,
// an existing Desktop folder and the failure reports of the actions made through make().
class NetworkActionFixture : public actiontest::ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        runner = std::make_shared<RecordingCommandRunner>();
        CommandRunner::setCurrent(runner);
        opener = std::make_shared<RecordingUrlOpener>();
        UrlOpener::setCurrent(opener);
        setConnected(true);
        desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QDir().mkpath(desktop);
    }
    void TearDown() override {
        CommandRunner::setCurrent(nullptr);
        // Back to what the test environment installs: nothing real.
        UrlOpener::setCurrent(std::make_shared<RecordingUrlOpener>());
        NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(false));
        ActionFixture::TearDown();
    }

    void setConnected(bool connected) {
        NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(connected));
    }
    // Runs the commands with the real runner, so that the fake programs on PATH do the work.
    void useRealRunner() { CommandRunner::setCurrent(nullptr); }

    // A new action of the kind whose failure reports land in errors ("code message").
    template <typename Kind> std::shared_ptr<Kind> make() {
        auto action = NewObject<Kind>();
        action->ActionError = [this](std::int32_t code, const QString& message) {
            errors.append(QStringLiteral("%1 %2").arg(code).arg(message));
        };
        return action;
    }

    // A file in the test's own folder holding text; its path.
    QString fileWith(const QString& name, const QByteArray& text) {
        const QString path = scratch.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text);
        return path;
    }
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::shared_ptr<RecordingCommandRunner> runner;
    std::shared_ptr<RecordingUrlOpener> opener;
    QString desktop;
    QTemporaryDir scratch;
    QStringList errors;
};

} // namespace networkactiontest
