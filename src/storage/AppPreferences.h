#pragma once

#include "foundation/BasePreference.h"
#include "platform/Date.h"
#include "platform/FolderItem.h"
#include "timers/Action.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Every setting of the application, each a typed property over one key of the preference store
// (org.tarvex.Timer.plist in the user's Preferences folder, format version "640"). A get reads its
// key at each call and a set writes it at once; nothing is cached, and the file is written only by
// write(). Numbers the preferences could not have set are replaced when the store is read, and
// when one is set, so that the getters only read.
//
// Made once by the application with NewObject<AppPreferences>(): construction reads the file, or
// applies the defaults (the bundle's "defaults" property list, else the previous version's
// preferences through PreviousPreferencesImport::current(), else the built-in table). A stored
// file of another version is dropped whole in favour of the defaults.
//
// Stored forms: file items as their URL path ("" for none), the date as Double seconds (0.0 for
// none), the administrator password and the last speak message as Base64 of their UTF-8 bytes in
// lines of 76 characters, actions as their parameter dictionary ("NAME" included).
class AppPreferences : public BasePreference {
public:
    AppPreferences() = default;

    // Identifier ApplicationId(), version "640"; reads the store.
    void Constructor() override;

    // True when no preference file existed when the store was made.
    bool isFirstLaunch() const { return mIsFirstLaunch; }

    // The raw value of a key, and its setter (the previous-preferences import stores most of its
    // values this way).
    using BasePreference::value;
    // A number the preferences cannot take is replaced as when the store is read.
    void value(const QString& key, const Variant& newValue) override;

    // "prefPanel": the pane the preferences window opens on (0 General, 1 Updates, 2 Protection).
    std::int32_t lastPrefPanelSelected() const;
    void lastPrefPanelSelected(std::int32_t panel);
    // "httpURL": the address offered for a web-page action without one.
    QString httpUrl() const;
    void httpUrl(const QString& url);
    // "sendEvtLogMail": where the event log is mailed.
    QString eventLogSendToMailAddress() const;
    void eventLogSendToMailAddress(const QString& address);
    // "tickerSounds": the chime sound; nullptr for none.
    FolderItemPtr tickerSoundFile() const;
    void tickerSoundFile(const FolderItemPtr& file);
    // "tickerTm1": chime interval of the stopwatch and the count-down, seconds. A stored interval
    // the preferences' fields cannot set (below 1 s, beyond 24:59:59, not whole) is never used: the
    // default (10 s; 15 minutes for "tickerTm2") replaces it, and the refusal goes to the system log.
    std::int32_t tickerTimeForStopWatchAndCountDown() const;
    void tickerTimeForStopWatchAndCountDown(std::int32_t seconds);
    // "tickerTm2": chime interval of the alarm clock, seconds.
    std::int32_t tickerTimeForAlarm() const;
    void tickerTimeForAlarm(std::int32_t seconds);
    // "checkvrs": automatic update checks.
    bool checkVersion() const;
    void checkVersion(bool check);
    // "suDetected": the update checker has recorded its first start.
    bool sparkleUserDetected() const;
    void sparkleUserDetected(bool detected);
    // "checkvrsdate": the last update check; none for a stored 0.0. Setting none changes nothing.
    std::optional<Date> checkVersionDate() const;
    void checkVersionDate(const std::optional<Date>& date);
    // "updEvtLog": timer events enter the window's event log.
    bool eventLogUpdate() const;
    void eventLogUpdate(bool update);
    // "sendEvtLog": the event log is mailed periodically.
    bool eventLogSend() const;
    void eventLogSend(bool send);
    // "sendEvtLogRate": seconds between two log mails (an integer from the defaults, a real once set).
    // A stored rate that is not one of eventLogSendRates() is never used: the first of them
    // replaces it, as the General pane shows it, and the refusal goes to the system log.
    double eventLogSendRate() const;
    void eventLogSendRate(double seconds);
    // The rates the preferences offer, in seconds, shortest first.
    static const std::vector<double>& eventLogSendRates();
    // "adminPassword": kept for the file's form only; nothing reads it.
    QString adminPassword() const;
    void adminPassword(const QString& password);
    // "adminMode": the Protection pane is locked.
    bool adminMode() const;
    void adminMode(bool locked);
    // "disableForceQuit"
    bool forceQuitDisabled() const;
    void forceQuitDisabled(bool disabled);
    // "requiresStartupPassword"
    bool startupPasswordRequired() const;
    void startupPasswordRequired(bool required);
    // "requiresBlankScreenPassword"
    bool blankScreenPasswordRequired() const;
    void blankScreenPasswordRequired(bool required);
    // "logPasswordInsertFailed"
    bool logPasswordInsertFailed() const;
    void logPasswordInsertFailed(bool log);
    // "app_iTunes": the music-player application; nullptr for none.
    FolderItemPtr iTunesApp() const;
    void iTunesApp(const FolderItemPtr& application);
    // "quitsilently": no confirmation when a window with running timers closes.
    bool quitSilently() const;
    void quitSilently(bool silently);
    // "quitOnIdle": closing a window with running timers needs the administrator.
    bool quitOnIdle() const;
    void quitOnIdle(bool required);
    // "lastsyssound"
    QString lastUsedSystemSound() const;
    void lastUsedSystemSound(const QString& sound);
    // "lastspeakmsg"
    QString lastUsedSpeakMessage() const;
    void lastUsedSpeakMessage(const QString& message);
    // "startupAction" / "exitAction": a new action at each get (nullptr when none can be made);
    // setting nullptr or an invalid action stores an ActionNone.
    ActionPtr actionOnOpen() const;
    void actionOnOpen(const ActionPtr& action);
    ActionPtr actionOnExit() const;
    void actionOnExit(const ActionPtr& action);

    // The format version of the store.
    static inline const QString kVersion = QStringLiteral("640");

protected:
    // The store as BasePreference reads it, then its numbers brought into what the preferences take.
    void read() override;
    bool checkPrefVersion() override;
    void defaultValues() override;
    void handlePreferenceChanges() override;

private:
    std::int32_t intValue(const QString& key) const;
    bool boolValue(const QString& key) const;
    QString stringValue(const QString& key) const;
    FolderItemPtr fileValue(const QString& key) const;
    void fileValue(const QString& key, const FolderItemPtr& file);
    QString base64Value(const QString& key) const;
    void base64Value(const QString& key, const QString& text);
    ActionPtr actionValue(const QString& key) const;
    void actionValue(const QString& key, const ActionPtr& action);

    bool mIsFirstLaunch = false;
};
