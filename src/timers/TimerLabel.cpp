#include "timers/TimerLabel.h"

#include "foundation/BaseObject.h"
#include "foundation/Locales.h"
#include "platform/CancellableRun.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/DialogService.h"
#include "platform/NumberFormat.h"
#include "platform/NumberRange.h"
#include "platform/RuntimeException.h"
#include "platform/TextFunctions.h"
#include "timers/ActionFactory.h"
#include "timers/ActionNone.h"
#include "timers/ActionPlaySystemSnd.h"
#include "timers/ActionRunHold.h"
#include "timers/ChimeInterval.h"
#include "timers/RepeatGrid.h"
#include "timers/TimerDefaultSound.h"

#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
const QString kNoActionKind = QStringLiteral("ActionNone");

const QString kTimerService = QStringLiteral("TIMERSERVICE");
const QString kStatus = QStringLiteral("STATUS");
const QString kAttributes = QStringLiteral("tmrAttributes");
const QString kDefaultTime = QStringLiteral("DefaultTime");
const QString kTicker = QStringLiteral("Ticker");
const QString kAction = QStringLiteral("ACTION");
const QString kActionsList = QStringLiteral("ACTIONSLIST");
const QString kNameKey = QStringLiteral("NAME");
const QString kValue = QStringLiteral("value");

// Element names and the service identifier are compared the way the framework compares strings:
// without regard to letter case.
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first top-level node of that name; when there is none, the last top-level node.
XmlNode topLevelNode(const XmlDocument& doc, const QString& name, bool* found = nullptr) {
    for (XmlNode node = doc.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (sameName(node.name(), name)) {
            if (found)
                *found = true;
            return node;
        }
    }
    if (found)
        *found = false;
    return doc.lastChild();
}

// A new action of the kind named by the element's "NAME"; nil for a kind that is not known.
ActionPtr newActionFor(const XmlNode& element) {
    return ActionFactory::NewAction(element.attribute(kNameKey));
}

// Puts a new action of the element's kind into slot, then lets it read the element. The slot is
// replaced before the reading, so an unknown kind leaves it empty (NilObjectException) and a
// failed reading leaves the new action in it.
void readActionInto(ActionPtr& slot, const XmlNode& element) {
    slot = newActionFor(element);
    if (!slot)
        throw NilObjectException();
    slot->XmlRead(element);
}

// The attribute word as written: a whole number of 32 bits; anything outside that range keeps its
// low 32 bits, a text without a number gives 0.
std::uint32_t attributeWord(double value) {
    return static_cast<std::uint32_t>(NumberRange::toInt64OrZero(value));
}
} // namespace

TimerLabel::TimerLabel(QWidget* parent)
    : StaticText(parent), mActionFailures(ActionFailureReceiver::make(
                              [this](const QString& message) { Q_EMIT ActionFailed(message); })) {}

TimerLabel::~TimerLabel() = default;

// ---------------------------------------------------------------------------------------------
// Construction and opening

void TimerLabel::Constructor() {
    Constructor(600);
}

void TimerLabel::Constructor(double defaultInterval) {
    ActionDefault(defaultInterval);
    pDefaultEndTime = defaultInterval;
    timerID = QStringLiteral("Chronometer");
    timerIDText = Locales::localizedString(QStringLiteral("Stopwatch"));
    Display();
}

void TimerLabel::ActionDefault(double interval) {
    auto action = NewObject<ActionNone>();
    action->ActionTime(interval);
    ActionToFire(action);
}

void TimerLabel::Event_Open() {
    initLocalizedStrings();
    Constructor();
    Q_EMIT Open();
}

void TimerLabel::initLocalizedStrings() {
    kLocFormatDays = Locales::localizedTimerString(QStringLiteral("kTimeFormatDays"));
    kLocFormatHours = Locales::localizedTimerString(QStringLiteral("kTimeFormatHours"));
    kLocFormatMinutes = Locales::localizedTimerString(QStringLiteral("kTimeFormatMinutes"));
    kLocFormatSeconds = Locales::localizedTimerString(QStringLiteral("kTimeFormatSeconds"));
    kLocTimeRemaining = Locales::localizedTimerString(QStringLiteral("Remaining: ^0"));
    kLocTimeElapsed = Locales::localizedTimerString(QStringLiteral("Time Elapsed: ^0"));
    kLocTimerActionTime = Locales::localizedTimerString(QStringLiteral("^0 at ^1"));
}

// ---------------------------------------------------------------------------------------------
// Counting

void TimerLabel::Start() {
    // Rounded up, so that the span measured from here never runs ahead of real time.
    startAt(static_cast<double>(TicksRoundedUp()));
}

void TimerLabel::startAt(double startTick) {
    pStartTime = startTick;
    pTimeTicker = Ticks();
    pIsRunning = true;
    Notify_Start();
}

void TimerLabel::Update() {
    if (!pIsRunning)
        return;
    const double elapsed = pStoredTime + (static_cast<double>(Ticks()) - pStartTime) / 60.0;

    if (pEndTime != 0 && elapsed >= pEndTime) {
        // The next end moment is one interval after this one, however late this tick noticed it;
        // ends missed while the machine slept or the timer was held fire once, here.
        if (Repeat() && pActionToExecute) {
            // The action may have been given a shorter time since: it still runs once a second at
            // most.
            const double interval = RepeatGrid::periodSeconds(pActionToExecute->ActionTime());
            pEndTime = RepeatGrid::lastAtOrBefore(pEndTime, interval, elapsed) + interval;
        } else {
            pEndTime = 0;
        }
        Notify_TimeOver();
        if (!fireAction())
            return;
    }

    showCount(elapsed);
    if (pTleftReceiver)
        DisplayExecTimeInfo(pEndTime - elapsed);
    if (pTickerAction)
        PlayTicker();
}

void TimerLabel::Stop() {
    pStoredTime += (static_cast<double>(Ticks()) - pStartTime) / 60.0;
    pIsRunning = false;
    // The last refresh can be up to a tenth old: what stays on show is the count that was kept.
    showCount(pStoredTime);
    Notify_Stop();
}

void TimerLabel::showCount(double elapsed) {
    // The count is a sum of whole tick spans; rounding it to ticks drops the float error that would
    // show 0.999… s as 0 s, and the seconds and the tenths digit come from the one figure, so that
    // the digit is never ahead of the time counted and the two always read together.
    const std::int64_t ticks =
        std::max<std::int64_t>(0, NumberRange::toInt64OrZero(std::round(elapsed * 60.0)));
    SecondsToTime(NumberRange::toInt32OrZero(static_cast<double>(ticks / 60)));
    pHundSeconds = static_cast<std::int32_t>((ticks / 6) % 10);
    Display();
}

void TimerLabel::Reset() {
    if (pIsRunning)
        Stop();
    pDays = 0;
    pHour = 0;
    pMinute = 0;
    pSecond = 0;
    pStoredTime = 0;
    pHundSeconds = 0;
    pEndTime = actionInterval();
    Display();
    if (pTleftReceiver)
        DisplayExecTimeInfo(0);
}

void TimerLabel::Pause() {
    // A hold only means something for a running timer; on an idle one it would count the idle
    // span twice on the next Stop.
    if (pIsPaused || !pIsRunning)
        return;
    pPausedTime = static_cast<double>(Ticks());
    pIsPaused = true;
    Stop();
}

void TimerLabel::Resume() {
    if (!pIsPaused)
        return;
    // The hold stops the display and the firing, not the count.
    pStoredTime += (static_cast<double>(Ticks()) - pPausedTime) / 60.0;
    SecondsToTime(NumberRange::toInt32OrZero(pStoredTime));
    pIsPaused = false;
    Start();
}

bool TimerLabel::IsRunning() const {
    return pIsRunning;
}

void TimerLabel::ActionToFire(const ActionPtr& action) {
    holdAction(action);
    if (pActionToExecute)
        pEndTime = pActionToExecute->ActionTime();
}

void TimerLabel::holdAction(const ActionPtr& action) {
    // An action let go while it runs (the user confirmed an edit during its wait) is called off: it
    // is this timer's no more, and its wait ends at once.
    if (pActionToExecute && pActionToExecute != action)
        CancellableRun::callOff(pActionToExecute.get());
    pActionToExecute.reset();
    pEndTime = 0;
    pActionToExecute = action;
    if (pActionToExecute)
        pActionToExecute->routeFailuresTo(mActionFailures);
}

bool TimerLabel::fireAction() {
    const ActionPtr action = pActionToExecute;
    // The window may be closed, or the action replaced, while the action waits on the event loop: the
    // window stays until the run has returned here, and its closing calls the run off.
    const ActionRunHold hold(action, {window()});
    ActionFactory::ActionExecute(action);
    return !hold.holderClosed();
}

ActionPtr TimerLabel::defaultSoundAction() {
    const FolderItemPtr sound = FolderItem::fromPath(TimerDefaultSound::path());
    if (!sound || !sound->exists())
        return NewObject<ActionNone>();
    ActionPtr action = NewObject<ActionPlaySystemSnd>();
    action->Parameter(QStringLiteral("URL"), Variant(sound->absolutePath()));
    return action;
}

ActionPtr TimerLabel::ActionToFire() const {
    return pActionToExecute;
}

std::int32_t TimerLabel::TimeLimit() const {
    return NumberRange::toInt32OrZero(pEndTime);
}

void TimerLabel::Notify_Start() {
    if (pIsRunning)
        Q_EMIT StartTimer();
}

void TimerLabel::Notify_Stop() {
    if (!pIsRunning)
        Q_EMIT StopTimer();
}

void TimerLabel::Notify_TimeOver() {
    if (!Repeat())
        Q_EMIT TimeOver();
}

double TimerLabel::actionInterval() const {
    return pActionToExecute ? pActionToExecute->ActionTime() : 0;
}

bool TimerLabel::hasRealAction() const {
    return pActionToExecute && pActionToExecute->Name() != kNoActionKind;
}

// ---------------------------------------------------------------------------------------------
// Display

void TimerLabel::SecondsToTime(std::int32_t seconds) {
    const std::int32_t totalHours = seconds / 3600;
    pMinute = (seconds % 3600) / 60;
    pSecond = seconds - totalHours * 3600 - pMinute * 60;
    pDays = totalHours / 24;
    pHour = totalHours - pDays * 24;
}

void TimerLabel::Display() {
    QString text;
    if (displayDays)
        text = ZeroPadded(pDays, 2) + QLatin1Char(':');
    text += ZeroPadded(pHour, 2) + QLatin1Char(':') + ZeroPadded(pMinute, 2) + QLatin1Char(':') +
            ZeroPadded(pSecond, 2);
    setText(text);
    if (pHSecondsReceiver)
        pHSecondsReceiver->setText(Format(pHundSeconds, QStringLiteral("0")));
    if (gMirroredDisplay)
        gMirroredDisplay->setText(text);
}

QString TimerLabel::SecondsToTimeString(std::int32_t seconds, bool longForm) {
    const std::int32_t totalHours = seconds / 3600;
    const std::int32_t minutes = (seconds % 3600) / 60;
    const std::int32_t days = totalHours / 24;
    const std::int32_t hours = totalHours - days * 24;
    const std::int32_t secs = seconds - totalHours * 3600 - minutes * 60;
    if (longForm) {
        const QString separator = QStringLiteral(", ");
        return Format(days, kLocFormatDays) + separator + Format(hours, kLocFormatHours) + separator +
               Format(minutes, kLocFormatMinutes) + separator + Format(secs, kLocFormatSeconds);
    }
    const QString pattern = QStringLiteral("00");
    return Format(days, pattern) + QLatin1Char(':') + Format(hours, pattern) + QLatin1Char(':') +
           Format(minutes, pattern) + QLatin1Char(':') + Format(secs, pattern);
}

void TimerLabel::DisplayExecTimeInfo(double secondsLeft) {
    if (!pTleftReceiver)
        return;
    if (pEndTime == 0 || secondsLeft <= 0) {
        pTleftReceiver->setText(QString());
        return;
    }
    pTleftReceiver->setText(
        Replace(kLocTimeRemaining, QStringLiteral("^0"),
                EndOfLine() + SecondsToTimeString(NumberRange::toInt32OrZero(secondsLeft), true)));
}

// ---------------------------------------------------------------------------------------------
// Attributes and identity

bool TimerLabel::attribute(std::int32_t mask) const {
    return (pTimerAttributes & static_cast<std::uint32_t>(mask)) != 0;
}

void TimerLabel::attribute(std::int32_t mask, bool value) {
    if (value != attribute(mask))
        pTimerAttributes ^= static_cast<std::uint32_t>(mask);
}

void TimerLabel::lock(bool value) {
    attribute(kAttributeLock, value);
}

bool TimerLabel::lock() const {
    return attribute(kAttributeLock);
}

bool TimerLabel::launchAtStartup() const {
    return attribute(kAttributeLaunchAtStartup);
}

void TimerLabel::launchAtStartup(bool value) {
    attribute(kAttributeLaunchAtStartup, value);
}

void TimerLabel::Repeat(bool value) {
    attribute(kAttributeRepeat, value);
}

bool TimerLabel::Repeat() const {
    return attribute(kAttributeRepeat);
}

QString TimerLabel::ServiceID() const {
    return timerID;
}

bool TimerLabel::IsValid() const {
    return true;
}

bool TimerLabel::isResettable() const {
    return true;
}

QString TimerLabel::displayName() const {
    return Locales::localizedString(QStringLiteral("Stopwatch"));
}

// ---------------------------------------------------------------------------------------------
// Recent actions

void TimerLabel::ActionStore() {
    if (!hasRealAction())
        return;
    ActionPtr copy = ActionFactory::NewActionCopy(pActionToExecute);
    if (!copy)
        return; // a kind that cannot be copied here: the list stays as it was
    if (pRecentActions.size() >= kRecentActionsLimit)
        pRecentActions.erase(pRecentActions.begin());
    pRecentActions.push_back(std::move(copy));
}

void TimerLabel::ActionsList(QStringList& lines) {
    const QString after = Locales::localizedTimerString(QStringLiteral("After ^0"));
    for (const ActionPtr& action : pRecentActions) {
        const QString span = SecondsToTimeString(NumberRange::toInt32OrZero(action->ActionTime()), true);
        lines.append(Replace(after, QStringLiteral("^0"), span) + QLatin1Char(' ') +
                     action->ActionDescription());
    }
}

bool TimerLabel::ActionToFire(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pRecentActions.size())
        return false;
    // The entry itself becomes the action to fire and also stays in the list.
    ActionToFire(pRecentActions[static_cast<std::size_t>(index)]);
    return true;
}

std::int32_t TimerLabel::ActionsListCount() const {
    return static_cast<std::int32_t>(pRecentActions.size());
}

bool TimerLabel::ActionsListToFile(const FolderItemPtr& file, const QString& /*macType*/,
                                   const QString& /*macCreator*/) {
    // File type and creator codes have no counterpart on this system: they are not kept.
    if (!file || pRecentActions.empty())
        return false;
    try {
        XmlDocument doc;
        XmlNode root = doc.appendElement(kActionsList);
        for (const ActionPtr& action : pRecentActions)
            action->XmlWrite(&doc, root.appendElement(kAction));
        return doc.saveFile(*file);
    } catch (const std::exception&) {
        return false;
    }
}

void TimerLabel::ActionsListFromFile(const FolderItemPtr& file) {
    if (!file)
        return;
    // Any failure ends the reading silently; what was appended so far stays.
    try {
        XmlDocument doc;
        doc.loadFile(*file, ReadLimit::kActionFile);
        const XmlNode list = topLevelNode(doc, kActionsList);
        if (list.isNull())
            return;
        for (XmlNode child = list.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!sameName(child.name(), kAction))
                continue;
            ActionPtr action;
            readActionInto(action, child);
            pRecentActions.push_back(std::move(action));
        }
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------------------------------------
// Chime

bool TimerLabel::Ticker() const {
    return pTickerAction != nullptr;
}

void TimerLabel::Ticker(const FolderItemPtr& sound, double interval, bool on) {
    if (!on) {
        pTickerAction.reset();
        return;
    }
    ActionTickerSetup(sound, interval);
}

bool TimerLabel::ActionTickerSetup(const FolderItemPtr& sound, double interval) {
    if (!sound)
        return false;
    auto chime = NewObject<ActionPlaySystemSnd>();
    pTickerAction = chime;
    chime->Parameter(QStringLiteral("URL"), Variant(sound->absolutePath()));
    chime->ActionTime(interval);
    adoptChime(chime);
    return true;
}

void TimerLabel::adoptChime(const ActionPtr& chime) {
    if (!chime)
        return;
    // However it came (the window's check box, the settings file), the chime is this timer's own,
    // and a chime that cannot sound says so once, to the timer's window, not at every interval.
    chime->routeFailuresTo(mActionFailures);
    chime->ActionError = [told = false, self = chime.get()](std::int32_t code,
                                                            const QString& message) mutable {
        if (!std::exchange(told, true))
            Action::reportWithoutHandler(*self, code, message);
    };
}

void TimerLabel::PlayTicker() {
    const ActionPtr chime = pTickerAction;
    if (!chime)
        return;
    const std::int64_t now = Ticks();
    const double seconds = ChimeInterval::playable(chime->ActionTime());
    if (static_cast<double>(now - pTimeTicker) / 60.0 < seconds)
        return;
    // Noted before the sound plays: a chime that lets the event loop run (and so other ticks reach
    // this timer) must not start again inside itself. The chimes keep their rhythm from the start
    // whatever tick noticed them; after a long gap the missed ones are skipped, not played in a row.
    const auto interval = static_cast<std::int64_t>(std::llround(seconds * 60.0));
    pTimeTicker = static_cast<std::int64_t>(
        RepeatGrid::lastAtOrBefore(static_cast<double>(pTimeTicker + interval), static_cast<double>(interval),
                                   static_cast<double>(now)));
    const ActionRunHold hold(chime, {window()});
    ActionFactory::ActionExecuteAlone(chime);
}

// ---------------------------------------------------------------------------------------------
// Status texts

QString TimerLabel::TimerStatusDescription() {
    return Locales::localizedTimerString(pIsRunning ? QStringLiteral("Running") : QStringLiteral("Idle"));
}

QString TimerLabel::StatusShortDescription() {
    QString text = TimerStatusDescription() + EndOfLine();
    if (pEndTime > 0 && hasRealAction()) {
        QString line;
        if (Repeat())
            line = Replace(
                Locales::localizedTimerString(QStringLiteral("Every ^0")), QStringLiteral("^0"),
                SecondsToTimeString(NumberRange::toInt32OrZero(pActionToExecute->ActionTime()), true));
        else
            line = Replace(Locales::localizedTimerString(QStringLiteral("After ^0")), QStringLiteral("^0"),
                           SecondsToTimeString(NumberRange::toInt32OrZero(pEndTime), true));
        text += EndOfLine() + line + EndOfLine() + pActionToExecute->shortStatusDescription();
    }
    return text;
}

QString TimerLabel::actionTimeText(double moment) const {
    return Replace(Replace(kLocTimerActionTime, QStringLiteral("^0"), mMomentTexts.longDate(moment)),
                   QStringLiteral("^1"), mMomentTexts.longTime(moment));
}

QString TimerLabel::StatusActionDescription() {
    if (!hasRealAction())
        return Locales::localizedTimerString(QStringLiteral("No action")) + EndOfLine();
    const double count =
        pIsRunning ? pStoredTime + (static_cast<double>(Ticks()) - pStartTime) / 60.0 : pStoredTime;
    const auto left = NumberRange::toInt32OrZero(pEndTime - count);
    QString text;
    if (left > 0)
        text = actionTimeText(Date().totalSeconds() + left) + EndOfLine();
    text += pActionToExecute->statusDescription() + EndOfLine();
    if (left > 0)
        text += Replace(kLocTimeRemaining, QStringLiteral("^0"), SecondsToTimeString(left, true));
    return text + EndOfLine();
}

QString TimerLabel::timeDescription(const QString& heading) const {
    const QString separator = QStringLiteral(", ");
    QString parts;
    if (pDays > 0)
        parts += Format(pDays, kLocFormatDays) + separator;
    if (pHour > 0)
        parts += Format(pHour, kLocFormatHours) + separator;
    if (pMinute > 0)
        parts += Format(pMinute, kLocFormatMinutes) + separator;
    parts += Format(pSecond, kLocFormatSeconds);
    return Replace(heading, QStringLiteral("^0"), parts) + EndOfLine() + EndOfLine() + EndOfLine();
}

QString TimerLabel::StatusTimeDescription() {
    return timeDescription(kLocTimeElapsed);
}

std::unique_ptr<QTextDocument> TimerLabel::StatusDescription() {
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor cursor(doc.get());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QTextCharFormat plain;
    const Date now;
    cursor.insertText(timerIDText + QLatin1Char('-') + now.longDate() + QLatin1Char(' ') + now.longTime() +
                          EndOfLine(),
                      bold);
    cursor.insertText(TimerStatusDescription() + EndOfLine(), plain);
    cursor.insertText(StatusActionDescription(), plain);
    cursor.insertText(StatusTimeDescription(), plain);
    return doc;
}

// ---------------------------------------------------------------------------------------------
// Settings file

bool TimerLabel::Store(const FolderItemPtr& file, const QString& /*macType*/, const QString& /*macCreator*/) {
    if (!file)
        return false;
    try {
        XmlDocument doc;
        const XmlNode service = StoreStatus(doc, doc);
        if (service.isNull())
            return false;
        StoreActionsList(doc, service);
        // Written beside the file and renamed over it: a failed write keeps the previous file.
        // File type and creator codes have no counterpart on this system: they are not kept.
        return doc.saveFile(*file);
    } catch (const std::exception&) {
        return false;
    }
}

XmlNode TimerLabel::StoreStatus(XmlDocument& doc, XmlNode parent) {
    try {
        XmlNode service = parent.appendElement(kTimerService);
        service.setAttribute(kNameKey, timerID);
        XmlNode status = service.appendElement(kStatus);
        status.appendElement(kAttributes).setAttribute(kValue, QString::number(pTimerAttributes));
        status.appendElement(kDefaultTime).setAttribute(kValue, Str(pDefaultEndTime));
        if (pTickerAction)
            pTickerAction->XmlWrite(&doc, status.appendElement(kTicker));
        if (pActionToExecute)
            pActionToExecute->XmlWrite(&doc, status.appendElement(kAction));
        return service;
    } catch (...) {
        reportSettingsFailure();
        return {};
    }
}

void TimerLabel::StoreActionsList(XmlDocument& doc, XmlNode parent) {
    try {
        const std::int32_t count = ActionsListCount();
        if (count == 0)
            return;
        XmlNode list = parent.appendElement(kActionsList);
        for (std::int32_t i = 0; i < count; ++i) {
            if (static_cast<std::size_t>(i) >= pRecentActions.size())
                throw OutOfBoundsException();
            pRecentActions[static_cast<std::size_t>(i)]->XmlWrite(&doc, list.appendElement(kAction));
        }
    } catch (...) {
        // The file is still written with what was made so far.
        reportSettingsFailure();
    }
}

void TimerLabel::Load(const FolderItemPtr& file) {
    if (!file || !file->exists())
        return;
    try {
        XmlDocument doc;
        doc.loadFile(*file, ReadLimit::kTimerSettings);
        bool found = false;
        const XmlNode service = topLevelNode(doc, kTimerService, &found);
        // Another timer's file is not read; without a TIMERSERVICE the last top-level node is read
        // in its place.
        if (found && !sameName(service.attribute(kNameKey), timerID))
            return;
        if (service.isNull())
            return;
        for (XmlNode child = service.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (sameName(child.name(), kStatus))
                LoadStatus(child);
            else if (sameName(child.name(), kActionsList))
                LoadActionsList(child);
        }
    } catch (...) {
        reportSettingsFailure();
    }
}

void TimerLabel::LoadStatus(const XmlNode& element) {
    try {
        for (XmlNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            const QString name = child.name();
            if (sameName(name, kAttributes)) {
                // Stored as written, without the setters, so every kind gets its bits back.
                pTimerAttributes = attributeWord(Val(child.attribute(kValue)));
            } else if (sameName(name, kDefaultTime)) {
                // A count the timers cannot show (NaN, infinite, beyond 32-bit seconds) is no default.
                const double seconds = Val(child.attribute(kValue));
                pDefaultEndTime = NumberRange::toInt32(seconds) ? seconds : 0.0;
            } else if (sameName(name, kTicker)) {
                // The previous chime is replaced before the new one reads itself: an unknown kind
                // leaves the timer without a chime.
                readActionInto(pTickerAction, child);
                adoptChime(pTickerAction);
            } else if (sameName(name, kAction)) {
                ActionPtr action;
                readActionInto(action, child);
                ActionToFire(action);
            }
        }
    } catch (...) {
        reportSettingsFailure();
    }
}

void TimerLabel::LoadActionsList(const XmlNode& element) {
    try {
        for (XmlNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!sameName(child.name(), kAction))
                continue;
            ActionPtr action;
            readActionInto(action, child);
            pRecentActions.push_back(std::move(action));
        }
    } catch (...) {
        reportSettingsFailure();
    }
}

void TimerLabel::reportSettingsFailure() {
    QString message;
    std::int32_t number = 0;
    try {
        throw;
    } catch (const RuntimeException& e) {
        message = e.message();
        number = e.errorNumber();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown exception");
    }
    MsgBox(message + EndOfLine() + QStringLiteral("Code: ") + QString::number(number));
}
