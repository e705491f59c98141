/*
 * Implements the application's typed settings on top of BasePreference. Each getter reads its key
 * through value() and converts it to an int, bool, string, file, date, Base64 text or action. Each
 * setter writes through the overridden value(), which runs preferenceBounds() over the whole store
 * again, as read() does after loading, so stored numbers stay inside what the preferences can set.
 * defaultValues() first tries the previous version's import and uses the built-in table only when
 * that import answers false. The private helpers are the only code that knows each stored form, so
 * the public accessors stay one line each.
 */
#include "storage/AppPreferences.h"

#include "foundation/TarvexGlobals.h"
#include "platform/ApplicationId.h"
#include "platform/Dictionary.h"
#include "platform/RuntimeException.h"
#include "platform/StoredValueBounds.h"
#include "platform/TextFunctions.h"
#include "storage/PreferencesImport.h"
#include "timers/ActionFactory.h"
#include "timers/ActionNone.h"
#include "timers/ChimeInterval.h"

#include <QUrl>
#include <algorithm>
#include <exception>

namespace {
// The key names as they appear in the file; renaming a constant would stop it finding values
// already written under the old name.
const QString kPreferenceVersionKey = QStringLiteral("PreferenceVersion");
const QString kPrefPanel = QStringLiteral("prefPanel");
const QString kHttpUrl = QStringLiteral("httpURL");
const QString kSendEvtLogMail = QStringLiteral("sendEvtLogMail");
const QString kTickerSounds = QStringLiteral("tickerSounds");
const QString kTickerTm1 = QStringLiteral("tickerTm1");
const QString kTickerTm2 = QStringLiteral("tickerTm2");
const QString kCheckVrs = QStringLiteral("checkvrs");
const QString kSuDetected = QStringLiteral("suDetected");
const QString kCheckVrsDate = QStringLiteral("checkvrsdate");
const QString kUpdEvtLog = QStringLiteral("updEvtLog");
const QString kSendEvtLog = QStringLiteral("sendEvtLog");
const QString kSendEvtLogRate = QStringLiteral("sendEvtLogRate");
const QString kAdminPassword = QStringLiteral("adminPassword");
const QString kAdminMode = QStringLiteral("adminMode");
const QString kDisableForceQuit = QStringLiteral("disableForceQuit");
const QString kRequiresStartupPassword = QStringLiteral("requiresStartupPassword");
const QString kRequiresBlankScreenPassword = QStringLiteral("requiresBlankScreenPassword");
const QString kLogPasswordInsertFailed = QStringLiteral("logPasswordInsertFailed");
const QString kAppITunes = QStringLiteral("app_iTunes");
const QString kQuitSilently = QStringLiteral("quitsilently");
const QString kQuitOnIdle = QStringLiteral("quitOnIdle");
const QString kLastSysSound = QStringLiteral("lastsyssound");
const QString kLastSpeakMsg = QStringLiteral("lastspeakmsg");
const QString kStartupAction = QStringLiteral("startupAction");
const QString kExitAction = QStringLiteral("exitAction");
const QString kActionName = QStringLiteral("NAME");

// Fallback chime intervals in seconds, shared by chimeBound's replacement, the getters' nil case
// and the built-in defaults, so all three agree.
constexpr std::int32_t kDefaultChimeSecondsForStopWatchAndCountDown = 10;
constexpr std::int32_t kDefaultChimeSecondsForAlarm = 900;

// The page a web-page action offers when it has no address of its own, on the maker's web server.
QString testPageAddress() {
    // Only the host of the site constant is kept: its scheme and any path are dropped, and the
    // result always uses http with the fixed path "/timer/test.html".
    const QString host = QUrl(QString::fromLatin1(TarvexGlobals::kTarvexWebSite)).host();
    return QStringLiteral("http://") + host + QStringLiteral("/timer/test.html");
}
// A chime interval the preferences' fields can set; else the default.
StoredValueBounds::Bound chimeBound(const QString& key, std::int32_t byDefault) {
    // The bound spans ChimeInterval's shortest to longest seconds, and its lambda ignores the
    // rejected value and answers the per-key default, so a bad tickerTm2 becomes 900 whatever it
    // was.
    return {
        key, double(ChimeInterval::kShortestSeconds),           double(ChimeInterval::kLongestSeconds), true,
        {},  [byDefault](double) { return Variant(byDefault); }};
}

// What the preferences take of what was read, from the file or from the previous version's.
const StoredValueBounds& preferenceBounds() {
    // rates refers to a function-local static, so the send-rate lambda, which captures it by
    // reference, stays valid as long as the static bounds built on the first call.
    const std::vector<double>& rates = AppPreferences::eventLogSendRates();
    static const StoredValueBounds bounds(
        QStringLiteral("Preferences"),
        {chimeBound(kTickerTm1, kDefaultChimeSecondsForStopWatchAndCountDown),
         chimeBound(kTickerTm2, kDefaultChimeSecondsForAlarm),
         // As the General pane shows a rate it does not offer: on its first row.
         {kSendEvtLogRate, rates.front(), rates.back(), false, rates,
          [&rates](double) { return Variant(rates.front()); }}});
    return bounds;
}
} // namespace

void AppPreferences::Constructor() {
    BasePreference::Constructor(ApplicationId(), kVersion);
    // Reading never writes the file, so this still tells whether one existed before this run.
    const FolderItemPtr file = prefFile();
    // A null file, with no location to check, counts as a first launch just as a missing file
    // does.
    mIsFirstLaunch = file == nullptr || !file->exists();
}

bool AppPreferences::checkPrefVersion() {
    // A missing store or a missing version key gives the same answer as a different version; for
    // example, a stored "630" compared with "640" gives false.
    if (!pPreferences || !pPreferences->hasKey(kPreferenceVersionKey))
        return false;
    return pPreferences->value(kPreferenceVersionKey).toString() == pVersion;
}

void AppPreferences::read() {
    BasePreference::read();
    // The bounds run after every read, so the getters never have to check ranges themselves; when
    // there is no store, there is nothing to apply them to.
    if (pPreferences)
        preferenceBounds().apply(*pPreferences);
}

void AppPreferences::value(const QString& key, const Variant& newValue) {
    // The bounds pass covers every bounded key in the store, not just the key being set, so it
    // also corrects values written by other paths.
    BasePreference::value(key, newValue);
    if (pPreferences)
        preferenceBounds().apply(*pPreferences);
}

void AppPreferences::handlePreferenceChanges() {
    // Values of another format version are not trusted: the whole store goes back to the defaults.
    value(kPreferenceVersionKey, pVersion);
    defaultStatus();
}

void AppPreferences::defaultValues() {
    // Without a store, -108 is recorded and nothing is written; the check is repeated after
    // importInto(), which receives *this and can change the store.
    if (!pPreferences) {
        libraryError = -108;
        return;
    }
    // A successful import ends the defaults here: the table below is skipped, and only the
    // administrator password is overwritten.
    if (PreviousPreferencesImport::current().importInto(*this)) {
        if (!pPreferences) {
            libraryError = -108;
            return;
        }
        // The previous administrator password is never carried over: nothing reads it, and a
        // secret must not outlive the file it was kept in.
        value(kAdminPassword, QString());
        return;
    }
    if (!pPreferences) {
        libraryError = -108;
        return;
    }
    // The built-in table runs only when the import answers false; each call goes through value(),
    // so the bounds pass runs after every line.
    value(kPrefPanel, std::int32_t(0));
    value(kHttpUrl, testPageAddress());
    value(kCheckVrs, true);
    value(kCheckVrsDate, 0.0);
    value(kSuDetected, false);
    value(kUpdEvtLog, true);
    value(kSendEvtLog, false);
    // An integer from the defaults; a set stores a real.
    value(kSendEvtLogRate, std::int32_t(86400));
    value(kSendEvtLogMail, QString());
    value(kTickerTm1, kDefaultChimeSecondsForStopWatchAndCountDown);
    value(kTickerTm2, kDefaultChimeSecondsForAlarm);
    value(kTickerSounds, QString());
    value(kQuitSilently, false);
    value(kQuitOnIdle, false);
    value(kAdminMode, true);
    value(kAdminPassword, QString());
    value(kDisableForceQuit, false);
    value(kRequiresStartupPassword, false);
    value(kRequiresBlankScreenPassword, false);
    value(kLogPasswordInsertFailed, false);
}

// --- stored forms ---

std::int32_t AppPreferences::intValue(const QString& key) const {
    return value(key).toInt32();
}

bool AppPreferences::boolValue(const QString& key) const {
    return value(key).toBool();
}

QString AppPreferences::stringValue(const QString& key) const {
    return value(key).toString();
}

FolderItemPtr AppPreferences::fileValue(const QString& key) const {
    try {
        // An empty path, a file that no longer exists and a URL that throws while being parsed all
        // come back as the same nullptr.
        const QString urlPath = stringValue(key);
        if (urlPath.isEmpty())
            return nullptr;
        const FolderItemPtr item = FolderItem::fromURL(urlPath);
        return item && item->exists() ? item : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void AppPreferences::fileValue(const QString& key, const FolderItemPtr& file) {
    // A null or nonexistent file is stored as "", which fileValue reads back as nullptr.
    value(key, file && file->exists() ? file->urlPath() : QString());
}

QString AppPreferences::base64Value(const QString& key) const {
    // The reverse of the setter: Base64 text to bytes, and those bytes read as UTF-8.
    return QString::fromUtf8(DecodeBase64(stringValue(key)));
}

void AppPreferences::base64Value(const QString& key, const QString& text) {
    // Empty text is stored as "" without encoding; any other text is encoded from its UTF-8 bytes,
    // with lines broken every 76 characters, so a long message spans several lines in the file.
    value(key, text.isEmpty() ? QString() : EncodeBase64(text.toUtf8(), 76));
}

ActionPtr AppPreferences::actionValue(const QString& key) const {
    try {
        // Anything that is not a dictionary with a NAME, or a NAME the factory cannot make,
        // answers nullptr; an exception thrown on the way answers nullptr too.
        const DictionaryPtr stored = value(key).toDictionary();
        if (!stored || !stored->hasKey(kActionName))
            return nullptr;
        const ActionPtr action = ActionFactory::NewAction(stored->value(kActionName).toString());
        if (!action)
            return nullptr;
        // Copies the stored values into the new action's own dictionary, so that changing the
        // action changes neither the store nor another action read from it.
        action->propertiesList(stored);
        return action;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void AppPreferences::actionValue(const QString& key, const ActionPtr& action) {
    // A null or invalid action is replaced by a new ActionNone, so the key receives a dictionary
    // unless the action's propertiesList() is null.
    const ActionPtr stored = action && action->IsValid() ? action : ActionPtr(NewObject<ActionNone>());
    const DictionaryPtr parameters = stored->propertiesList();
    // Without parameters nothing is written, and the previously stored action stays in place.
    if (!parameters)
        return;
    // A copy, so that later changes to the caller's action do not reach the store unseen.
    auto copy = std::make_shared<Dictionary>();
    // The copy is filled by index, taking keys and values in the source dictionary's order.
    for (std::size_t i = 0; i < parameters->count(); ++i)
        copy->setValue(parameters->keyAt(i), parameters->valueAt(i));
    value(key, copy);
}

// --- settings ---

std::int32_t AppPreferences::lastPrefPanelSelected() const {
    return intValue(kPrefPanel);
}
void AppPreferences::lastPrefPanelSelected(std::int32_t panel) {
    value(kPrefPanel, panel);
}

QString AppPreferences::httpUrl() const {
    return stringValue(kHttpUrl);
}
void AppPreferences::httpUrl(const QString& url) {
    value(kHttpUrl, url);
}

QString AppPreferences::eventLogSendToMailAddress() const {
    return stringValue(kSendEvtLogMail);
}
void AppPreferences::eventLogSendToMailAddress(const QString& address) {
    value(kSendEvtLogMail, address);
}

FolderItemPtr AppPreferences::tickerSoundFile() const {
    return fileValue(kTickerSounds);
}
void AppPreferences::tickerSoundFile(const FolderItemPtr& file) {
    fileValue(kTickerSounds, file);
}

std::int32_t AppPreferences::tickerTimeForStopWatchAndCountDown() const {
    // A nil key gives the constant instead of a conversion; a non-nil value has already passed the
    // bounds on read or set.
    return value(kTickerTm1).isNil() ? kDefaultChimeSecondsForStopWatchAndCountDown : intValue(kTickerTm1);
}
void AppPreferences::tickerTimeForStopWatchAndCountDown(std::int32_t seconds) {
    value(kTickerTm1, seconds);
}

std::int32_t AppPreferences::tickerTimeForAlarm() const {
    return value(kTickerTm2).isNil() ? kDefaultChimeSecondsForAlarm : intValue(kTickerTm2);
}
void AppPreferences::tickerTimeForAlarm(std::int32_t seconds) {
    value(kTickerTm2, seconds);
}

bool AppPreferences::checkVersion() const {
    return boolValue(kCheckVrs);
}
void AppPreferences::checkVersion(bool check) {
    value(kCheckVrs, check);
}

bool AppPreferences::sparkleUserDetected() const {
    return boolValue(kSuDetected);
}
void AppPreferences::sparkleUserDetected(bool detected) {
    value(kSuDetected, detected);
}

std::optional<Date> AppPreferences::checkVersionDate() const {
    const double seconds = value(kCheckVrsDate).toDouble();
    // 0.0 is the stored marker for never, so a date of exactly zero seconds also reads back as
    // none.
    if (seconds == 0.0)
        return std::nullopt;
    return Date(seconds);
}
void AppPreferences::checkVersionDate(const std::optional<Date>& date) {
    // An empty optional leaves the stored date as it was; this setter cannot clear it back to 0.0.
    if (date)
        value(kCheckVrsDate, date->totalSeconds());
}

bool AppPreferences::eventLogUpdate() const {
    return boolValue(kUpdEvtLog);
}
void AppPreferences::eventLogUpdate(bool update) {
    value(kUpdEvtLog, update);
}

bool AppPreferences::eventLogSend() const {
    return boolValue(kSendEvtLog);
}
void AppPreferences::eventLogSend(bool send) {
    value(kSendEvtLog, send);
}

double AppPreferences::eventLogSendRate() const {
    const Variant stored = value(kSendEvtLogRate);
    return stored.isNil() ? eventLogSendRates().front() : stored.toDouble();
}

const std::vector<double>& AppPreferences::eventLogSendRates() {
    // An hour, 6 hours, 12 hours, a day, a week: the rows of the bundle's catalogue "maillogrates".
    static const std::vector<double> rates{3600, 21600, 43200, 86400, 604800};
    return rates;
}
void AppPreferences::eventLogSendRate(double seconds) {
    // Any number is accepted here; value() then runs the bounds, which replace a rate outside the
    // list, for example 7200, with 3600.
    value(kSendEvtLogRate, seconds);
}

QString AppPreferences::adminPassword() const {
    return base64Value(kAdminPassword);
}
void AppPreferences::adminPassword(const QString& password) {
    // Stored as Base64 of the UTF-8 bytes, not hashed, so base64Value gives back the same text.
    base64Value(kAdminPassword, password);
}

bool AppPreferences::adminMode() const {
    return boolValue(kAdminMode);
}
void AppPreferences::adminMode(bool locked) {
    value(kAdminMode, locked);
}

bool AppPreferences::forceQuitDisabled() const {
    return boolValue(kDisableForceQuit);
}
void AppPreferences::forceQuitDisabled(bool disabled) {
    value(kDisableForceQuit, disabled);
}

bool AppPreferences::startupPasswordRequired() const {
    return boolValue(kRequiresStartupPassword);
}
void AppPreferences::startupPasswordRequired(bool required) {
    value(kRequiresStartupPassword, required);
}

bool AppPreferences::blankScreenPasswordRequired() const {
    return boolValue(kRequiresBlankScreenPassword);
}
void AppPreferences::blankScreenPasswordRequired(bool required) {
    value(kRequiresBlankScreenPassword, required);
}

bool AppPreferences::logPasswordInsertFailed() const {
    return boolValue(kLogPasswordInsertFailed);
}
void AppPreferences::logPasswordInsertFailed(bool log) {
    value(kLogPasswordInsertFailed, log);
}

FolderItemPtr AppPreferences::iTunesApp() const {
    return fileValue(kAppITunes);
}
void AppPreferences::iTunesApp(const FolderItemPtr& application) {
    fileValue(kAppITunes, application);
}

bool AppPreferences::quitSilently() const {
    return boolValue(kQuitSilently);
}
void AppPreferences::quitSilently(bool silently) {
    value(kQuitSilently, silently);
}

bool AppPreferences::quitOnIdle() const {
    return boolValue(kQuitOnIdle);
}
void AppPreferences::quitOnIdle(bool required) {
    value(kQuitOnIdle, required);
}

QString AppPreferences::lastUsedSystemSound() const {
    return stringValue(kLastSysSound);
}
void AppPreferences::lastUsedSystemSound(const QString& sound) {
    value(kLastSysSound, sound);
}

QString AppPreferences::lastUsedSpeakMessage() const {
    return base64Value(kLastSpeakMsg);
}
void AppPreferences::lastUsedSpeakMessage(const QString& message) {
    base64Value(kLastSpeakMsg, message);
}

ActionPtr AppPreferences::actionOnOpen() const {
    return actionValue(kStartupAction);
}
void AppPreferences::actionOnOpen(const ActionPtr& action) {
    actionValue(kStartupAction, action);
}

ActionPtr AppPreferences::actionOnExit() const {
    return actionValue(kExitAction);
}
void AppPreferences::actionOnExit(const ActionPtr& action) {
    actionValue(kExitAction, action);
}
