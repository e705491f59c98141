#pragma once

#include "macsys/AudioOutputService.h"
#include "macsys/PrivatePulseServer.h"
#include "macsys/RecordingAudioOutputService.h"
#include "support/TestEnvironment.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The sound server's address (PULSE_SERVER) pointed elsewhere for one test and put back after it;
// the sound output goes back to the recording one.
class WithPulseServerAddress : public DialogFixture {
protected:
    // Deadline for anything a server is to tell; met in milliseconds unless something is wrong.
    static constexpr std::chrono::milliseconds kServerLimit{10000};

    void useAddress(const QByteArray& address) { qputenv("PULSE_SERVER", address); }

    void TearDown() override {
        AudioOutputService::setCurrent(std::make_shared<RecordingAudioOutputService>());
        if (mSavedAddress.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", mSavedAddress);
    }

private:
    QByteArray mSavedAddress = qgetenv("PULSE_SERVER");
};

// A PulseAudio server of the test's own (see PrivatePulseServer) at PULSE_SERVER. Where it can't run
// the test says why and is skipped, or fails when CI is set: there it must run.
class OnPrivatePulseServer : public WithPulseServerAddress {
protected:
    void SetUp() override {
        WithPulseServerAddress::SetUp();
        if (!server.start()) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "no sound server of the test's own: " << server.problem().toStdString();
            GTEST_SKIP() << "no sound server of the test's own: " << server.problem().toStdString();
        }
        useAddress(server.address());
    }

    // pactl's output against the test's server; an empty text after a failure that fails the test.
    QString pactl(const QStringList& arguments) {
        const std::optional<QString> output = server.pactl(arguments);
        EXPECT_TRUE(output) << server.problem().toStdString();
        return output.value_or(QString());
    }

    PrivatePulseServer server;
};

// A socket in a temporary folder that takes connections and never answers: a sound server that hangs.
class SilentSocket {
public:
    SilentSocket() {
        if (mFolder.isValid())
            mServer.listen(mFolder.filePath(QStringLiteral("native")));
    }
    bool listening() const { return mServer.isListening(); }
    // The address for PULSE_SERVER.
    QByteArray address() const { return "unix:" + QFile::encodeName(mServer.fullServerName()); }
    // Waits for the next client, at most limit; it is then held without a word.
    bool waitForClient(std::chrono::milliseconds limit) {
        if (!mServer.waitForNewConnection(static_cast<int>(limit.count())))
            return false;
        while (QLocalSocket* client = mServer.nextPendingConnection())
            mClients.emplace_back(client);
        return true;
    }

private:
    QTemporaryDir mFolder;
    QLocalServer mServer;
    std::vector<std::unique_ptr<QLocalSocket>> mClients;
};
