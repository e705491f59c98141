#pragma once

#include "platform/StaticText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNode.h"
#include "timers/ActionFailureReceiver.h"
#include "timers/LocalTimeCache.h"
#include "timers/TimerServiceInterface.h"

#include <cstdint>
#include <optional>
#include <vector>

// The stopwatch, and the base of the other timer kinds: a static text that shows its own time and
// answers TimerServiceInterface. It counts elapsed time from the Clock's ticks (60 a second), shows
// it as hh:mm:ss, writes a tenths digit and a time-left text into labels that its holder supplies,
// and fires its action at its end moment, once or every interval.
//
// Made in two phases like every control of the framework: NewControl<TimerLabel>(parent) runs the
// C++ constructor and then Constructor(). When the control opens it loads its localised texts, runs
// Constructor() again and raises Open; the holder reads the settings file after that.
class TimerLabel : public StaticText, public TimerServiceInterface {
    Q_OBJECT
public:
    // Attribute bits of pTimerAttributes.
    static constexpr std::int32_t kAttributeLock = 1;
    static constexpr std::int32_t kAttributeLaunchAtStartup = 2;
    static constexpr std::int32_t kAttributeRepeat = 4;
    // The most recent actions that ActionStore keeps.
    static constexpr std::size_t kRecentActionsLimit = 10;

    explicit TimerLabel(QWidget* parent = nullptr);
    ~TimerLabel() override;

    // TimerServiceInterface
    void Start() override;
    void Update() override;
    void Reset() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void ActionToFire(const ActionPtr& action) override;
    ActionPtr ActionToFire() const override;
    std::unique_ptr<QTextDocument> StatusDescription() override;
    bool IsRunning() const override;
    QString StatusShortDescription() override;
    void Repeat(bool value) override;
    bool Repeat() const override;
    void ActionStore() override;
    void ActionsList(QStringList& lines) override;
    bool ActionToFire(std::int32_t index) override;
    std::int32_t ActionsListCount() const override;
    bool ActionsListToFile(const FolderItemPtr& file, const QString& macType,
                           const QString& macCreator) override;
    void ActionsListFromFile(const FolderItemPtr& file) override;
    bool Ticker() const override;
    void Ticker(const FolderItemPtr& sound, double interval, bool on) override;
    void Constructor() override;
    bool Store(const FolderItemPtr& file, const QString& macType, const QString& macCreator) override;
    void Load(const FolderItemPtr& file) override;
    QString ServiceID() const override;
    bool IsValid() const override;
    void lock(bool value) override;
    bool lock() const override;
    bool launchAtStartup() const override;
    void launchAtStartup(bool value) override;
    bool isResettable() const override;
    QString displayName() const override;

    // Builds the timer with its default action (interval x seconds) and identity.
    virtual void Constructor(double defaultInterval);
    // The end moment without its fraction.
    virtual std::int32_t TimeLimit() const;
    // The first tick (of Ticks()) at which the running timer reaches its end moment, so that its
    // manager can wake then instead of at its next periodic tick; none while it has nothing to wait
    // for. The stopwatch gives none: its end moments follow its periodic count.
    virtual std::optional<std::int64_t> EndTick() const { return std::nullopt; }
    // "Running" or "Idle" (localised).
    virtual QString TimerStatusDescription();

    // The framework's end-of-line string, which joins the lines of status and log texts.
    static QString EndOfLine() { return QStringLiteral("\n"); }

    // Show the days count in front of the time (as "dd:"); the timer window leaves it off.
    bool displayDays = false;
    // Label that receives the time-left text; nil means none.
    StaticTextReceiver pTleftReceiver;
    // Label that receives the tenths digit; nil means none.
    StaticTextReceiver pHSecondsReceiver;
    // Label that receives a copy of the timer's own text after every display; nil means none.
    StaticTextReceiver gMirroredDisplay;
    // The service identifier: "Chronometer" for the stopwatch.
    QString timerID;

Q_SIGNALS:
    // Raised by Start once the timer runs.
    void StartTimer();
    // Raised by Stop once the timer no longer runs.
    void StopTimer();
    // Raised at the end moment when the timer does not repeat, before its action runs.
    void TimeOver();
    // An action that the timer holds (its action to fire, a step of it, its chime) reported that
    // it failed, with message: during the run at the end moment (after TimeOver) or at any time
    // after it (a blank screen that the user ends).
    void ActionFailed(const QString& message);

protected:
    void Event_Open() override;

    virtual void Display();
    virtual void SecondsToTime(std::int32_t seconds);
    virtual void Notify_TimeOver();
    virtual QString StatusTimeDescription();
    virtual QString StatusActionDescription();
    virtual QString SecondsToTimeString(std::int32_t seconds, bool longForm);
    virtual void DisplayExecTimeInfo(double secondsLeft);
    virtual bool ActionTickerSetup(const FolderItemPtr& sound, double interval);
    virtual void ActionDefault(double interval);
    virtual void Notify_Start();
    virtual void Notify_Stop();
    virtual bool attribute(std::int32_t mask) const;
    virtual void attribute(std::int32_t mask, bool value);
    virtual void initLocalizedStrings();
    virtual void PlayTicker();
    // Start with the running span counted from startTick (ticks, may be fractional) instead of now.
    void startAt(double startTick);
    // Makes action the one to fire, without an end moment yet, and routes its failures to this
    // timer (ActionFailed).
    void holdAction(const ActionPtr& action);
    // Runs the action to fire (ActionFactory::ActionExecute) for this timer's window; false when the
    // window was closed meanwhile, so that the caller does nothing more with the timer.
    bool fireAction();

    // "Time Elapsed: ^0"-like heading with the last shown time in words, and three line ends.
    QString timeDescription(const QString& heading) const;
    // The action's interval, 0 without an action.
    double actionInterval() const;
    // Whether the timer holds an action other than an ActionNone.
    bool hasRealAction() const;
    // "^0 at ^1" with the long date and the long time of the moment.
    QString actionTimeText(double moment) const;
    // A new action that plays the default sound file when that file exists, else a new ActionNone;
    // the caller sets its time.
    static ActionPtr defaultSoundAction();

    double pStartTime = 0;
    std::int32_t pHour = 0;
    std::int32_t pMinute = 0;
    std::int32_t pSecond = 0;
    bool pIsPaused = false;
    double pPausedTime = 0;
    std::int32_t pDays = 0;
    double pStoredTime = 0;
    double pEndTime = 0;
    ActionPtr pActionToExecute;
    bool pIsRunning = false;
    std::vector<ActionPtr> pRecentActions;
    double pDefaultEndTime = 0;
    ActionPtr pTickerAction;
    QString timerIDText;
    std::uint32_t pTimerAttributes = 0;
    QString kLocFormatDays;
    QString kLocFormatHours;
    QString kLocFormatMinutes;
    QString kLocFormatSeconds;
    QString kLocTimeRemaining;
    QString kLocTimerActionTime;
    QString kLocTimeElapsed;
    std::int64_t pTimeTicker = 0;

private:
    XmlNode StoreStatus(XmlDocument& doc, XmlNode parent);
    void StoreActionsList(XmlDocument& doc, XmlNode parent);
    void LoadStatus(const XmlNode& element);
    void LoadActionsList(const XmlNode& element);
    // Shows a failure of reading or storing the settings file: its message, a line end, "Code: " and
    // its number. Call inside a catch block.
    static void reportSettingsFailure();
    // Makes the chime this timer's own: its failures reach the timer, once while they last.
    void adoptChime(const ActionPtr& chime);
    // Shows a count of seconds as the time and the tenths digit, both whole and never ahead.
    void showCount(double elapsed);

    std::int32_t pHundSeconds = 0;
    // The texts of the moments shown by actionTimeText.
    mutable LocalTimeCache mMomentTexts;
    // Takes the failures of the actions this timer holds; they keep a weak link to it.
    std::shared_ptr<ActionFailureReceiver> mActionFailures;
};
