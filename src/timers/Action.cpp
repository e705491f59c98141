/*
 * Base action: its parameters live in one dictionary created by Init and keyed by short names.
 * NAME holds the kind, and the other keys hold the target, log file, alert settings, time and
 * date. Parameters arrive through the accessors, through Parameter, from XML children (as text) or
 * from another dictionary. Incoming times are therefore checked again on read and after bulk
 * loads. XmlWrite puts NAME in an attribute and each other key in a child element, which is the
 * layout XmlRead and the preferences import expect. A failure report goes to ActionError if it is
 * set, otherwise to a live failure receiver, otherwise to the default reporter, unless the run was
 * called off.
 */
#include "timers/Action.h"

#include "timers/ActionFailureReceiver.h"

#include "foundation/Locales.h"
#include "macsys/ZRK_LibMacSystem.h"
#include "platform/BootVolume.h"
#include "platform/CancellableRun.h"
#include "platform/DialogService.h"
#include "platform/NumberRange.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"
#include "platform/TextFunctions.h"

#include <exception>
#include <limits>
#include <optional>

namespace {
const QString kName = QStringLiteral("NAME");
const QString kURL = QStringLiteral("URL");
const QString kLogFile = QStringLiteral("LOGF");
const QString kBeep = QStringLiteral("BEEP");
const QString kAlert = QStringLiteral("ALRT");
const QString kAlertMessage = QStringLiteral("ALRTMSG");
const QString kTime = QStringLiteral("TIME");
const QString kDate = QStringLiteral("DATE");

// "TIME" as every timer counts it: whole seconds from 0 to what 32 bits hold. Anything else is no
// span: a negative, NaN, an infinity, a span beyond 32 bits.
std::optional<double> countableSeconds(double seconds) {
    // The negated test also rejects NaN, because every comparison with NaN is false.
    if (!(seconds >= 0))
        return std::nullopt;
    // Whatever NumberRange::toInt32 gives back is kept. When it gives nothing, the span counts as
    // none.
    const std::optional<std::int32_t> whole = NumberRange::toInt32(seconds);
    if (!whole)
        return std::nullopt;
    return static_cast<double>(*whole);
}

// The number a stored value holds: a number kind as it is, a text when it is all one number (a
// text from a file: "abc" holds none); nullopt for anything else.
std::optional<double> numberIn(const Variant& value) {
    // XmlRead stores parameters as text, so " 90 " has to be read as 90. Examples: "abc" holds no
    // number, and a bool or a structure gives nullopt.
    if (value.kind() == VariantKind::String) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    if (value.isNumeric())
        return value.toDouble();
    return std::nullopt;
}

void logTimeNotKept(const QString& given, double used) {
    // Only the first 40 characters of the given text reach the log.
    SystemLog::write(QStringLiteral("An action's time \"%1\" is not a whole number of seconds from 0 to %2: "
                                    "%3 is used instead.")
                         .arg(given.left(40))
                         .arg(std::numeric_limits<std::int32_t>::max())
                         .arg(used));
}

// Full volume (0x0100) on both 16-bit channel halves.
constexpr std::int32_t kFullVolume = 0x01000100;
// The code of the failure reports (ActionError).
constexpr std::int32_t kFailureCode = -50;

// This reporter starts empty, so until setDefaultErrorReporter is called a report with no other
// target goes nowhere.
Action::ErrorReporter& defaultReporter() {
    static Action::ErrorReporter reporter;
    return reporter;
}

// The path that sh reads from a shell word: quotes removed, backslash escapes resolved.
QString pathFromShellWord(const QString& word) {
    QString path;
    QChar quote;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (quote == u'\'') {
            if (c == u'\'')
                quote = QChar();
            else
                path += c;
        } else if (quote == u'"') {
            if (c == u'"')
                quote = QChar();
            else if (c == u'\\' && i + 1 < word.size() && QStringLiteral("$`\"\\").contains(word.at(i + 1)))
                path += word.at(++i);
            else
                path += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'\\' && i + 1 < word.size()) {
            path += word.at(++i);
        } else {
            path += c;
        }
    }
    return path;
}
} // namespace

void Action::Constructor() {
    Init();
}

void Action::Constructor(const ActionPtr& other) {
    // Init runs first, so keys the other action lacks keep their defaults. The copy writes
    // straight into the dictionary, so it also takes the other action's NAME, which Parameter
    // would refuse.
    Init();
    if (!other || !other->pActionParams)
        return;
    const Dictionary& source = *other->pActionParams;
    for (std::size_t i = 0; i < source.count(); ++i)
        pActionParams->setValue(source.keyAt(i), source.valueAt(i));
}

void Action::Init() {
    auto params = std::make_shared<Dictionary>();
    // actionName() is the kind name that ActionFactory looks up, and it is what propertiesList
    // compares against.
    params->setValue(kName, actionName());
    params->setValue(kURL, QString());
    params->setValue(kLogFile, QString());
    params->setValue(kBeep, false);
    params->setValue(kAlert, false);
    params->setValue(kAlertMessage, Replace(localizedString(QStringLiteral("^0 - Action Done")),
                                            QStringLiteral("^0"), QStringLiteral("Tarvex Timer")));
    // TIME and DATE start as int32 zeros, meaning no span and no moment. The setters below keep at
    // most one of them non-zero.
    params->setValue(kTime, std::int32_t{0});
    params->setValue(kDate, std::int32_t{0});
    pActionParams = std::move(params);
}

Variant Action::Parameter(const QString& key) const {
    if (!pActionParams)
        return {};
    return pActionParams->lookup(key, Variant());
}

void Action::Parameter(const QString& key, const Variant& value) {
    // The kind name selects the class: it is never changed after construction.
    if (!pActionParams || key == kName)
        return;
    pActionParams->setValue(key, value);
}

QString Action::Name() const {
    try {
        if (!pActionParams)
            return {};
        // Any exception from the lookup gives an empty name instead of propagating.
        return pActionParams->value(kName).toString();
    } catch (const std::exception&) {
        return {};
    }
}

QString Action::ActionDescription() {
    return localizedString(actionName());
}

QString Action::statusDescription() {
    return IsValid() ? ActionDescription() : notSetUpText();
}

// This matches statusDescription, except that the invalid case always uses the generic text
// instead of the kind's own.
QString Action::shortStatusDescription() {
    return IsValid() ? ActionDescription() : localizedString(QStringLiteral("Invalid Action Parameter(s)"));
}

namespace {
// Used by every accessor that needs the dictionary. The callers that must not throw catch the
// NilObjectException themselves.
Dictionary& requireParams(const DictionaryPtr& params) {
    if (!params)
        throw NilObjectException(QStringLiteral("The action has no parameters"));
    return *params;
}
} // namespace

void Action::ActionTime(double seconds) {
    Dictionary& params = requireParams(pActionParams);
    // The bus and the fields hand over any number: a span no timer can count is refused, and the
    // time stays as it was; a fraction of a second is dropped.
    const std::optional<double> kept = countableSeconds(seconds);
    const double previous = ActionTime();
    // Examples: 90 is kept as it is and nothing is logged. 12.5 or -5 is logged, and the stored
    // time becomes whatever is kept, or the previous time when nothing is kept.
    if (!kept || *kept != seconds)
        logTimeNotKept(QString::number(seconds), kept.value_or(previous));
    params.setValue(kTime, kept.value_or(previous));
    // A time and a date exclude each other, so setting the time clears the date.
    params.setValue(kDate, std::int32_t{0});
}

double Action::ActionTime() const {
    // Values reach "TIME" by other ways too (Parameter): what no timer can count reads as no span.
    const std::optional<double> seconds = numberIn(requireParams(pActionParams).value(kTime));
    // Examples: text "90" reads as 90, "abc" reads as 0, and a stored -3 reads as 0.
    return seconds ? countableSeconds(*seconds).value_or(0.0) : 0.0;
}

// Run after bulk loads. A missing TIME key is left missing rather than created.
void Action::bringTimeIntoRange() {
    if (!pActionParams || !pActionParams->hasKey(kTime))
        return;
    const Variant stored = pActionParams->value(kTime);
    const std::optional<double> number = numberIn(stored);
    const std::optional<double> kept = number ? countableSeconds(*number) : std::nullopt;
    // A valid time stays exactly as stored, so text "90" remains text. Only a changed or
    // unreadable value is rewritten, as a number.
    if (kept && *kept == *number)
        return;
    logTimeNotKept(stored.toString(), kept.value_or(0.0));
    // Example: "abc" is logged and stored as 0.
    pActionParams->setValue(kTime, kept.value_or(0.0));
}

void Action::ActionDate(double seconds) {
    Dictionary& params = requireParams(pActionParams);
    // The date is stored unchecked; ActionDate() is what filters it when it is read. Setting the
    // date clears the time.
    params.setValue(kDate, seconds);
    params.setValue(kTime, std::int32_t{0});
}

double Action::ActionDate() const {
    // Likewise a moment no calendar shows is no moment.
    return NumberRange::dateSecondsOrZero(requireParams(pActionParams).value(kDate).toDouble());
}

void Action::XmlWrite(const XmlDocument* doc, XmlNode element) {
    if (!doc || element.isNull())
        return;
    try {
        element.setAttribute(kName, Name());
        const Dictionary& params = requireParams(pActionParams);
        for (std::size_t i = 0; i < params.count(); ++i) {
            const QString key = params.keyAt(i).toString();
            if (key == kName)
                continue;
            XmlNode child = element.appendChild(doc->createElement(key));
            // Each value is written as its text form, which is why reading it back stores strings.
            child.appendChild(doc->createTextNode(params.valueAt(i).toString()));
        }
    } catch (const std::exception&) {
        // What was written stays; the element simply holds fewer parameters.
    }
}

void Action::XmlRead(const XmlNode& element) {
    if (element.isNull())
        return;
    for (XmlNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // A child with no content, such as an empty element, is skipped, so its key keeps its
        // current value.
        const XmlNode content = child.firstChild();
        if (!content.isNull())
            Parameter(child.name(), Variant(content.value()));
    }
    bringTimeIntoRange();
}

void Action::LogEnable(const FolderItemPtr& item) {
    try {
        // A null item clears the log file. The stored value is a shell word, which LogTarget
        // decodes with pathFromShellWord.
        requireParams(pActionParams).setValue(kLogFile, item ? item->shellPath() : QString());
    } catch (const std::exception&) {
        // "LOGF" keeps its value.
    }
}

FolderItemPtr Action::LogTarget() {
    try {
        const QString text = LogTargetPath();
        if (text.isEmpty())
            return nullptr;
        return FolderItem::fromPath(pathFromShellWord(text));
    } catch (const std::exception&) {
        return nullptr;
    }
}

QString Action::LogTargetPath() {
    try {
        return requireParams(pActionParams).value(kLogFile).toString();
    } catch (const std::exception&) {
        return {};
    }
}

// Example: "Data:Logs:a.txt" gives "\"/Volumes/Data/Logs/a.txt\"" when Data is not the boot
// volume. Unlike the import's path conversion, "/" inside a name is left as it is, and the result
// is wrapped in double quotes.
QString Action::MacPathToUnixPath(const QString& path) {
    try {
        QStringList parts = path.split(QLatin1Char(':'));
        // The boot volume is the root; every other volume is mounted under /Volumes.
        if (parts.first() == BootVolume::name())
            parts.first() = QString();
        else
            parts.first() = QStringLiteral("/Volumes/") + parts.first();
        return QLatin1Char('"') + parts.join(QLatin1Char('/')) + QLatin1Char('"');
    } catch (const std::exception&) {
        return {};
    }
}

void Action::playAlertBeforeExec(bool value) {
    requireParams(pActionParams).setValue(kBeep, value);
}

bool Action::playAlertBeforeExec() const {
    return requireParams(pActionParams).value(kBeep).toBool();
}

bool Action::displayAlertBeforeExec() const {
    return requireParams(pActionParams).value(kAlert).toBool();
}

void Action::displayAlertBeforeExec(bool value) {
    requireParams(pActionParams).setValue(kAlert, value);
}

void Action::propertiesList(const DictionaryPtr& dict) {
    // Only a dictionary of this very kind may fill in the parameters.
    if (!dict || !dict->hasKey(kName) || dict->value(kName).toString() != Name())
        return;
    for (std::size_t i = 0; i < dict->count(); ++i)
        Parameter(dict->keyAt(i).toString(), dict->valueAt(i));
    bringTimeIntoRange();
}

QString Action::displayAlertMessage() const {
    return requireParams(pActionParams).value(kAlertMessage).toString();
}

void Action::displayAlertMessage(const QString& message) {
    requireParams(pActionParams).setValue(kAlertMessage, message);
}

void Action::setDefaultErrorReporter(ErrorReporter reporter) {
    defaultReporter() = std::move(reporter);
}

void Action::NotifyActionErrorEvent(std::int32_t code, const QString& message) {
    // A handler set on this action takes every report; only when there is none does the fallback
    // chain below run.
    if (ActionError)
        ActionError(code, message);
    else
        reportWithoutHandler(*this, code, message);
}

void Action::reportWithoutHandler(const Action& action, std::int32_t code, const QString& message) {
    // A run called off was called off by its holder, which closed or let the action go: the report
    // has nobody left to tell, and a closed window's log takes no more lines.
    if (CancellableRun::calledOff(&action))
        return;
    // A receiver that has already been destroyed fails lock(), and the report then falls through
    // to the default reporter.
    if (const std::shared_ptr<ActionFailureReceiver> receiver = action.mFailureReceiver.lock())
        receiver->take(message);
    else if (defaultReporter())
        defaultReporter()(action, code, message);
}

void Action::routeFailuresTo(std::weak_ptr<ActionFailureReceiver> receiver) {
    mFailureReceiver = std::move(receiver);
}

FolderItemPtr Action::fileTargetFromURL() const {
    try {
        // The literal is the same key as kURL. An empty path or a missing file gives nullptr.
        const QString path = Parameter(QStringLiteral("URL")).toString();
        if (path.isEmpty())
            return nullptr;
        FolderItemPtr item = FolderItem::fromPath(path);
        if (!item || !item->exists())
            return nullptr;
        return item;
    } catch (const std::exception&) {
        return nullptr;
    }
}

QString Action::fileTargetDescription(const std::function<QString(const FolderItem&)>& shownName) {
    const FolderItemPtr target = ActionTarget();
    if (!target)
        return {};
    // The localized kind text carries "^0", which is replaced by the target's shown name in double
    // quotes. Without a target the result is empty.
    return Replace(localizedString(actionName()), QStringLiteral("^0"),
                   QLatin1Char('"') + shownName(*target) + QLatin1Char('"'));
}

QString Action::localizedString(const QString& key) const {
    return Locales::localizedActionFrameworkString(key);
}

void Action::OpenDialogRun(const QString& prompt, const FolderItemPtr& initialFolder, const QString& filter) {
    DialogService::FileRequest request;
    request.title = prompt;
    request.initialFolder = initialFolder;
    request.filter = filter;
    const FolderItemPtr pick = DialogService::current().chooseFileToOpen(request);
    if (!pick)
        return;
    // In this class the check answers false for every file, so URL is set only when
    // OpenDialogIsSelectionRight answers true.
    if (OpenDialogIsSelectionRight(pick))
        requireParams(pActionParams).setValue(kURL, pick->absolutePath());
    else
        MsgBox(localizedString(QStringLiteral("This is not the right kind of file")));
}

bool Action::OpenDialogIsSelectionRight(const FolderItemPtr&) {
    return false;
}

void Action::unMutedSound() {
    // Full volume is set only after unmuting, so an output that was already audible keeps its
    // volume.
    if (ZRK_LibMacSystem::CASystemSoundOutputMuted()) {
        ZRK_LibMacSystem::CASystemSoundOutputMuted(false);
        ZRK_LibMacSystem::SystemSoundOutputVolumeSet(kFullVolume);
    }
    // This runs whether or not anything was changed, so a failure left behind by an earlier sound
    // call is reported here too.
    reportSoundOutputFailure();
}

void Action::reportSoundOutputFailure() {
    const QString status = ZRK_LibMacSystem::TakeSoundOutputFailure();
    if (!status.isEmpty())
        NotifyActionErrorEvent(kFailureCode, soundOutputFailureText(status));
}

QString Action::soundOutputFailureText(const QString& status) {
    QString reason = QStringLiteral("the sound server refused the change.");
    // Only these two status codes get their own reason; any other non-empty status gets the
    // generic refusal.
    if (status == QLatin1String("!dev"))
        reason = QStringLiteral("there is no default sound output device.");
    else if (status == QLatin1String("!run"))
        reason = QStringLiteral("the sound server did not answer in time.");
    return Replace(
        Locales::localizedActionFrameworkString(QStringLiteral("The sound output could not be changed: ^0")),
        QStringLiteral("^0"), Locales::localizedActionFrameworkString(reason));
}

void Action::reportNotSetUp() {
    NotifyActionErrorEvent(kFailureCode, notSetUpText());
}

QString Action::notSetUpText() const {
    // When the lookup gives the key back unchanged, as it does for a kind without its own text,
    // the result starts with the English prefix, and the generic text is used instead.
    const QString message = localizedString(QStringLiteral("Not set up: ") + Name());
    // A kind without its own text still says that it cannot run.
    if (message.startsWith(QLatin1String("Not set up: ")))
        return localizedString(QStringLiteral("Invalid Action Parameter(s)"));
    return message;
}
