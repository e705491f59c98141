/*
 * Binds to the Sparkle update framework at run time. Initialize loads a bundle from the given
 * folder or, failing that, from the application's private frameworks, then the user and local
 * library folders. It then calls the framework's initialize function and registers
 * HandleSparkleEvent for two event kinds. Each later call looks up its function by name in the
 * loaded bundle and, when the bundle or function is missing, logs and does nothing. Found-version
 * and cancel-quit events reach the application through the FoundVersionHandler and
 * CancelQuitHandler callbacks.
 */
#include "app/SparkleModule.h"

#include "platform/ApplicationEventTarget.h"
#include "platform/CFOwnedRef.h"
#include "platform/CarbonEvent.h"
#include "platform/CoreFoundation.h"
#include "platform/SystemBeep.h"
#include "platform/SystemLog.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace SparkleModule {

namespace {
const QString kFrameworkName = QStringLiteral("Sparkle.framework");
// The only domain codes FindFolder accepts; any other value returns null.
constexpr std::int32_t kUserDomain = -32763;
constexpr std::int32_t kLocalDomain = -32765;

// Overrides for the two library roots; an empty string means FindFolder's built-in default.
struct FolderRoots {
    QString user;
    QString local;
};

FolderRoots& folderRoots() {
    static FolderRoots roots;
    return roots;
}

// The binding's failures never stop the application; they go to the system log as errors.
void logError(const QString& line) {
    SystemLog::write(line, SystemLog::Level::Error);
}

} // namespace

// Only the "fram" folder type is served. With no override, the user domain resolves to .local/lib
// under the home folder and the local domain to /usr/local/lib. A missing root is created only
// when create is true, and a root that is still missing gives null.
FolderItemPtr FindFolder(std::int32_t domain, const QString& folderType, bool create) {
    if (folderType != QStringLiteral("fram"))
        return nullptr;
    QString root;
    if (domain == kUserDomain)
        root = folderRoots().user.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/lib")
                                            : folderRoots().user;
    else if (domain == kLocalDomain)
        root = folderRoots().local.isEmpty() ? QStringLiteral("/usr/local/lib") : folderRoots().local;
    else
        return nullptr;
    if (!QFileInfo(root).isDir() && !(create && QDir().mkpath(root)))
        return nullptr;
    return FolderItem::fromPath(root);
}

void setFolderRootsForTesting(const QString& userLibraries, const QString& localLibraries) {
    folderRoots() = FolderRoots{userLibraries, localLibraries};
}

namespace Sparkle {

// Null until Initialize finds a bundle; GetSparkleFunction returns null while it stays null.
CFTypeRef SparkleBundle = 0;
std::function<void(bool found, const QString& version)> FoundVersionHandler;
std::function<bool()> CancelQuitHandler;

namespace {
using InitializeForCarbonProc = void (*)();
using CheckForUpdatesProc = void (*)(bool);
using CheckWithIntervalProc = void (*)(double);
using CheckStatusProc = void (*)(void*);

// Logs each failed lookup, so a missing function is logged on every call that needs it, not just
// once.
template <typename Proc> Proc sparkleFunction(const QString& name) {
    void* const address = GetSparkleFunction(name);
    if (!address)
        LogUnableToLoadFunction(name);
    return reinterpret_cast<Proc>(address);
}
} // namespace

void Initialize(const FolderItemPtr& folder) {
    SparkleBundle = CreateBundle(folder);
    // Each candidate is tried in this order only while the earlier ones gave no bundle; the check
    // at the top of the loop skips the rest after the first hit.
    for (FolderItemPtr (*find)() :
         {FindSparkleFrameworkInPrivateFrameworks, FindSparkleFrameworkInUserFrameworks,
          FindSparkleFrameworkInLocalFrameworks}) {
        if (SparkleBundle)
            break;
        SparkleBundle = CreateBundle(find());
    }
    // Without a bundle, no handler is registered and the initialize function is never called.
    if (!SparkleBundle) {
        logError(QStringLiteral("Sparkle initialization failed: unable to locate Sparkle.framework."));
        return;
    }
    const auto initialize =
        sparkleFunction<InitializeForCarbonProc>(QStringLiteral("SUSparkleInitializeForCarbon"));
    // A bundle that lacks the initialize function also skips registration; sparkleFunction has
    // already logged the failure.
    if (!initialize)
        return;
    initialize();
    RegisterCarbonEventHandler();
}

// Returns false only when the function cannot be found; the framework's own outcome is not
// reported.
bool CheckForUpdates(bool value) {
    const auto check = sparkleFunction<CheckForUpdatesProc>(QStringLiteral("SUSparkleCheckForUpdates"));
    if (!check)
        return false;
    check(value);
    return true;
}

void CheckWithInterval(double seconds) {
    if (const auto check =
            sparkleFunction<CheckWithIntervalProc>(QStringLiteral("SUSparkleCheckWithInterval")))
        check(seconds);
}

void CheckStatus() {
    if (const auto check = sparkleFunction<CheckStatusProc>(QStringLiteral("SUSparkleCheckStatus")))
        check(nullptr);
}

// Returns noErr only for a handled event. Every unmatched class, kind or parameter returns
// eventNotHandledErr, so other handlers in the chain can take the event.
std::int32_t HandleSparkleEvent(void* /*callRef*/, void* event, void* /*userData*/) {
    const auto* const carbonEvent = static_cast<const CarbonEvent*>(event);
    if (!carbonEvent)
        return eventNotHandledErr;
    const std::uint32_t eventClass = carbonEvent->GetEventClass();
    const std::uint32_t kind = carbonEvent->GetEventKind();
    if (eventClass == OSTypeToUInt32(QStringLiteral("Sprk"))) {
        // Only kind 1 of this class is handled, and only while FoundVersionHandler is set.
        if (kind != 1 || !FoundVersionHandler)
            return eventNotHandledErr;
        std::uint32_t newFlag = 0;
        if (carbonEvent->GetEventParameter(OSTypeToUInt32(QStringLiteral("sNew")),
                                           OSTypeToUInt32(QStringLiteral("bool")), &newFlag,
                                           sizeof newFlag) != noErr)
            return eventNotHandledErr;
        // Only the lowest bit of the fetched flag decides found, so a fetched 2 is not found and 3
        // is.
        const bool found = (newFlag & 1) != 0;
        CFTypeRef version = 0;
        const std::int32_t status =
            carbonEvent->GetEventParameter(OSTypeToUInt32(QStringLiteral("sVrs")),
                                           OSTypeToUInt32(QStringLiteral("cfst")), &version, sizeof version);
        // A missing version parameter still calls the handler, with an empty string. Any other
        // error is logged, and the event still counts as handled.
        if (status == noErr) {
            CFRetain(version);
            const QString text = CFStringGetQString(version);
            // The handler may run a check; the string goes back whatever happens there.
            const CFOwnedRef held(version);
            FoundVersionHandler(found, text);
        } else if (status == eventParameterNotFoundErr) {
            FoundVersionHandler(found, QString());
        } else {
            logError(QStringLiteral("Error %1 returned while handling Sparkle Carbon event.").arg(status));
        }
        return noErr;
    }
    if (eventClass == OSTypeToUInt32(QStringLiteral("cmds"))) {
        if (kind != 1)
            return eventNotHandledErr;
        // Room for the whole command parameter. The ID is the four bytes starting at byte 4;
        // memcpy reads them whatever the buffer's alignment.
        unsigned char command[14] = {};
        if (carbonEvent->GetEventParameter(OSTypeToUInt32(QStringLiteral("----")),
                                           OSTypeToUInt32(QStringLiteral("hcmd")), command,
                                           sizeof command) != noErr)
            return eventNotHandledErr;
        std::uint32_t commandID = 0;
        std::memcpy(&commandID, command + 4, sizeof commandID);
        if (commandID != OSTypeToUInt32(QStringLiteral("sQAP")) || !CancelQuitHandler)
            return eventNotHandledErr;
        // The event counts as handled only when the quit handler returns true.
        return CancelQuitHandler() ? noErr : eventNotHandledErr;
    }
    return eventNotHandledErr;
}

// With no application target nothing is registered and nothing is signalled; a failed install is
// reported only by a beep.
void RegisterCarbonEventHandler() {
    ApplicationEventTarget* const target = ApplicationEventTarget::application();
    if (!target)
        return;
    const std::vector<EventTypeSpec> types{{OSTypeToUInt32(QStringLiteral("Sprk")), 1},
                                           {OSTypeToUInt32(QStringLiteral("cmds")), 1}};
    if (target->InstallEventHandler(&HandleSparkleEvent, types, nullptr) != noErr)
        Beep();
}

// An empty name or a missing bundle yields null without logging; calls that go through
// sparkleFunction log it.
void* GetSparkleFunction(const QString& name) {
    if (name.isEmpty() || !SparkleBundle)
        return nullptr;
    const CFOwnedRef functionName(name);
    return CFBundleGetFunctionPointerForName(SparkleBundle, functionName.get());
}

// The folder's URL path is parsed as a CFURL with no base URL. If that fails the path is logged
// and 0 is returned; a null folder returns 0 without logging.
CFTypeRef CreateBundle(const FolderItemPtr& folder) {
    if (!folder)
        return 0;
    const QString path = folder->urlPath();
    const CFOwnedRef text(path);
    const CFOwnedRef url(CFURLCreateWithString(text.get(), 0));
    if (!url.get()) {
        logError(QStringLiteral("Unable to create a CFURL object for URL ") + path + QLatin1Char('.'));
        return 0;
    }
    return CFBundleCreate(url.get());
}

// Joins the bundle URL and the private-frameworks URL as strings, then appends the framework name.
// A null main bundle leaves the bundle URL null, which is logged.
FolderItemPtr FindSparkleFrameworkInPrivateFrameworks() {
    const CFTypeRef mainBundle = CFBundleGetMainBundle();
    const CFOwnedRef bundleURL(mainBundle ? CFBundleCopyBundleURL(mainBundle) : 0);
    if (!bundleURL.get()) {
        logError(QStringLiteral("Unable to get a URL for application bundle."));
        return nullptr;
    }
    const CFOwnedRef frameworksURL(CFBundleCopyPrivateFrameworksURL(mainBundle));
    if (!frameworksURL.get())
        return nullptr;
    const QString joined =
        StringFromCFURL(bundleURL.get()) + StringFromCFURL(frameworksURL.get()) + kFrameworkName;
    FolderItemPtr item = FolderItem::fromURL(joined);
    // Logged when fromURL gives null for the joined text; the null is still returned.
    if (!item)
        logError(QStringLiteral("An UnsupportedFormatException was caught.  ") + joined +
                 QStringLiteral(" is not a file URL."));
    return item;
}

FolderItemPtr FindSparkleFrameworkInUserFrameworks() {
    const FolderItemPtr folder = FindFolder(kUserDomain, QStringLiteral("fram"), false);
    return folder ? folder->child(kFrameworkName) : nullptr;
}

FolderItemPtr FindSparkleFrameworkInLocalFrameworks() {
    const FolderItemPtr folder = FindFolder(kLocalDomain, QStringLiteral("fram"), false);
    return folder ? folder->child(kFrameworkName) : nullptr;
}

// Converts value to a CoreFoundation string and stores it under key for the current application.
void UserDefault(const QString& key, const QString& value) {
    const CFOwnedRef text(value);
    UserDefaultCF(key, text.get());
}

void UserDefaultCF(const QString& key, CFTypeRef value) {
    const CFTypeRef domain = kCFPreferencesCurrentApplication();
    // When the current application's domain is unavailable, the key is logged in single quotes and
    // nothing is stored.
    if (!domain) {
        logError(QStringLiteral("Unable to set user default for key ") + SingleQuote(key) + QLatin1Char('.'));
        return;
    }
    const CFOwnedRef keyText(key);
    CFPreferencesSetAppValue(keyText.get(), value, domain);
}

// Packs a four-character code into 32 bits through FourCharCode; every event class, parameter name
// and type above is built this way.
std::uint32_t OSTypeToUInt32(const QString& code) {
    return FourCharCode(code);
}

QString StringFromCFURL(CFTypeRef url) {
    if (!url)
        return QString();
    const CFTypeRef text = CFURLGetString(url);
    return text ? CFStringGetQString(text) : QString();
}

void LogUnableToLoadFunction(const QString& name) {
    logError(QStringLiteral("Unable to load function ") + name + QStringLiteral(" from Sparkle.framework."));
}

QString SingleQuote(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Releases the bundle, clears both callbacks and unregisters the event handler, so Initialize can
// run again from an empty state.
void resetForTesting() {
    if (SparkleBundle)
        CFRelease(SparkleBundle);
    SparkleBundle = 0;
    FoundVersionHandler = nullptr;
    CancelQuitHandler = nullptr;
    if (ApplicationEventTarget* const target = ApplicationEventTarget::application())
        target->RemoveEventHandler(&HandleSparkleEvent);
}

} // namespace Sparkle
} // namespace SparkleModule
