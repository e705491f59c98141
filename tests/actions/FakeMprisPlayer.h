#pragma once

#include <QDBusMessage>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

class FakeMprisPlayerObject;

// A music player of the test's own on a private bus: it owns the given bus name, serves
// /org/mpris/MediaPlayer2 (the root and player interfaces, and their properties through
// org.freedesktop.DBus.Properties) and records every call as "Interface.Member arg1 arg2 ...".
// It answers from a thread of its own, since the code under test waits for its answers.
class FakeMprisPlayer {
public:
    FakeMprisPlayer(const QString& busAddress, const QString& busName, const QString& desktopEntry = {});
    ~FakeMprisPlayer();
    FakeMprisPlayer(const FakeMprisPlayer&) = delete;
    FakeMprisPlayer& operator=(const FakeMprisPlayer&) = delete;

    bool isReady() const { return mReady; }
    QStringList calls() const;
    // Every method call is answered with an error from now on.
    void setFailing(bool failing);
    // The player's volume as last set.
    double volume() const;

private:
    friend class FakeMprisPlayerObject;
    QDBusMessage answer(const QDBusMessage& call);

    QString mConnectionName;
    QString mDesktopEntry;
    QThread mThread;
    FakeMprisPlayerObject* mObject = nullptr;
    bool mReady = false;
    mutable QMutex mMutex;
    QStringList mCalls;
    bool mFailing = false;
    double mVolume = 1.0;
};
