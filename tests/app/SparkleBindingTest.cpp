/*
 * Tests how the application finds, binds and drives the update library. Each case builds a private
 * bundle in a temporary folder and may put a recording copy of the library in the bundle's
 * Frameworks folder, the user's library folder or the local one. It then starts the application
 * through the fixture and compares the library calls logged, the system log lines, the settings
 * written and the preference file with what it expects. SetUp must run before start(), since it
 * points the bundle and call-log variables at the temporary folder. restart() clears the binding's
 * static state so that a second start reads what the first wrote.
 */
#include "AppShellFixture.h"
#include "app/SparkleModule.h"
#include "platform/ApplicationEventTarget.h"
#include "platform/Bundle.h"
#include "platform/CarbonEvent.h"
#include "platform/CoreFoundation.h"
#include "platform/ManualClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

namespace {
// Returns the non-empty lines of a UTF-8 file, or an empty list when the file cannot be opened, so
// a call log never written reads the same as one with no calls.
QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Puts back an environment variable as it was.
class SavedVariable {
public:
    // Saves a value only when the variable is set, so on restore an unset variable stays unset
    // rather than becoming an empty one.
    explicit SavedVariable(const char* name) : mName(name) {
        if (qEnvironmentVariableIsSet(name))
            mValue = qgetenv(name);
    }
    // Writes the saved value back, or unsets the variable when none was saved.
    ~SavedVariable() {
        if (mValue)
            qputenv(mName, *mValue);
        else
            qunsetenv(mName);
    }

private:
    // The pointer is kept as given; the callers pass string literals, which live for the whole
    // run.
    const char* mName;
    // Empty when the variable was unset at construction.
    std::optional<QByteArray> mValue;
};
} // namespace

// The application in a bundle of the test's own (the build's resources, a Frameworks folder as
// each test wants it), the user's and the local library folders in temporary folders, the
// application's settings domain named as the program names it, and the stand-in library that
// records which entry points are called.
class SparkleBindingTest : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        // Every folder and file the test writes lives under temporary, which is removed with the
        // fixture.
        ASSERT_TRUE(temporary.isValid());
        bundlePath = temporary.path() + "/Tarvex Timer";
        ASSERT_TRUE(QDir().mkpath(bundlePath));
        // Links the build's resources rather than copying them; no Frameworks folder is made here,
        // so each test decides whether one exists.
        ASSERT_TRUE(
            QFile::link(Bundle::main()->resourcesFolder()->absolutePath(), bundlePath + "/Resources"));
        userLibraries = temporary.path() + "/user-lib";
        localLibraries = temporary.path() + "/local-lib";
        ASSERT_TRUE(QDir().mkpath(userLibraries));
        ASSERT_TRUE(QDir().mkpath(localLibraries));
        // Points the module's user and local library lookups at the temporary folders, so copies
        // installed on the machine are never found.
        SparkleModule::setFolderRootsForTesting(userLibraries, localLibraries);
        qputenv("TARVEX_BUNDLE_DIR", bundlePath.toUtf8());
        // Resetting makes the next main-bundle lookup read the TARVEX_BUNDLE_DIR just set rather
        // than a bundle found earlier.
        Bundle::resetMain();
        qputenv("TARVEX_RECORDING_FRAMEWORK_LOG", (temporary.path() + "/calls.log").toUtf8());
        previousOrganization = QCoreApplication::organizationName();
        previousApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName("Tarvex");
        QCoreApplication::setApplicationName("Tarvex Timer");
        // Clears the settings domain just named, so keys left by an earlier test cannot pass for
        // keys written in this one.
        QSettings().clear();
    }

    void TearDown() override {
        // The application goes first, while the binding, folders and settings it may touch as it
        // shuts down are still in place.
        app.reset();
        SparkleModule::Sparkle::resetForTesting();
        SparkleModule::setFolderRootsForTesting({}, {});
        QSettings().clear();
        QCoreApplication::setOrganizationName(previousOrganization);
        QCoreApplication::setApplicationName(previousApplication);
        // The variables are restored here, before the main bundle is reset, so that reset reads
        // the bundle folder from before the test; the members' own destruction would come only
        // after this method.
        savedBundle.reset();
        savedLog.reset();
        Bundle::resetMain();
        AppShellFixture::TearDown();
    }

    // The stand-in library as "Sparkle.framework" in folder (made when missing).
    static void installFramework(const QString& folder) {
        // mkpath also makes folder itself when it is missing. QFile::copy does not overwrite, so
        // installing twice into one folder fails the assertion, which returns from this helper
        // only.
        ASSERT_TRUE(QDir().mkpath(folder + "/Sparkle.framework"));
        ASSERT_TRUE(QFile::copy(TARVEX_RECORDING_FRAMEWORK, folder + "/Sparkle.framework/Sparkle"));
    }
    QString privateFrameworks() const { return bundlePath + "/Frameworks"; }
    // Each line is one call the recording library received, with its arguments, e.g.
    // "SUSparkleCheckWithInterval 86400".
    QStringList calls() const { return readLines(temporary.path() + "/calls.log"); }
    // Removing the log rather than emptying it makes calls() return an empty list until the
    // library writes again.
    void forgetCalls() const { QFile::remove(temporary.path() + "/calls.log"); }

    // Starts the application once more on the preferences the previous one wrote.
    App& restart() {
        // The old application is destroyed before the binding's static state is cleared, and the
        // call log and captured log lines are dropped, so the new start's expectations see only
        // its own.
        app.reset();
        SparkleModule::Sparkle::resetForTesting();
        forgetCalls();
        logLines.clear();
        return start();
    }

    QTemporaryDir temporary;
    QString bundlePath;
    QString userLibraries;
    QString localLibraries;
    QString previousOrganization;
    QString previousApplication;
    // Built with the fixture, before SetUp changes the variables, so it keeps their values from
    // before the test.
    std::optional<SavedVariable> savedBundle{std::in_place, "TARVEX_BUNDLE_DIR"};
    std::optional<SavedVariable> savedLog{std::in_place, "TARVEX_RECORDING_FRAMEWORK_LOG"};
};

// With no Frameworks folder in the bundle, binding is not attempted, even though a copy sits in
// the user's library folder.
TEST_F(SparkleBindingTest, WithoutAFrameworksFolderNothingIsBoundWrittenOrLogged) {
    installFramework(userLibraries);
    App& application = start();
    EXPECT_EQ(SparkleModule::Sparkle::SparkleBundle, 0);
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_TRUE(logLines.isEmpty());
    EXPECT_FALSE(QSettings().contains("SUFeedURL"));
    EXPECT_FALSE(QSettings().contains("SUCheckAtStartup"));
    EXPECT_FALSE(application.gAppPref->sparkleUserDetected());
    EXPECT_FALSE(preferenceFile()->exists());
}

TEST_F(SparkleBindingTest, TheFirstStartRecordsTheCheckerAndLaterStartsFollowTheAutomaticCheckSetting) {
    installFramework(privateFrameworks());
    App& first = start();
    // The user defaults the library reads: the feed (https) and no check of its own at start.
    EXPECT_EQ(QSettings().value("SUFeedURL").toString(), "https://www.tarvex.org/version_checking/timer.xml");
    // The written feed must match the address the application itself reports.
    EXPECT_EQ(QSettings().value("SUFeedURL").toString(), App::updateFeedURL());
    EXPECT_EQ(QSettings().value("SUCheckAtStartup"), QVariant(false));
    // The first start only records that the checker exists, in the preference file at once.
    EXPECT_EQ(calls(), QStringList{"SUSparkleInitializeForCarbon"});
    EXPECT_TRUE(first.gAppPref->sparkleUserDetected());
    EXPECT_TRUE(first.gAppPref->checkVersion());
    ASSERT_TRUE(preferenceFile()->exists());
    EXPECT_TRUE(logLines.isEmpty());
    // The bound library must be the bundle's own copy; the expected URL is a folder URL, ending in
    // a slash.
    EXPECT_EQ(
        SparkleModule::Sparkle::StringFromCFURL(CFBundleCopyBundleURL(SparkleModule::Sparkle::SparkleBundle)),
        QUrl::fromLocalFile(privateFrameworks() + "/Sparkle.framework/").toString(QUrl::FullyEncoded));

    // Checks on: a status check now, then one a day.
    App& second = restart();
    EXPECT_EQ(calls(), (QStringList{"SUSparkleInitializeForCarbon", "SUSparkleCheckStatus",
                                    "SUSparkleCheckWithInterval 86400"}));
    EXPECT_TRUE(logLines.isEmpty());

    // Checks off: the automatic checks are stopped, and nothing is checked now.
    second.gAppPref->checkVersion(false);
    // write() stores the changed preference in the file the next start reads; without it the
    // restart would see checks still on.
    ASSERT_TRUE(second.gAppPref->write());
    restart();
    // An interval of 0 stops the automatic checks, and no status check is asked for.
    EXPECT_EQ(calls(), (QStringList{"SUSparkleInitializeForCarbon", "SUSparkleCheckWithInterval 0"}));
}

// An existing but empty Frameworks folder lets the search move on. The user's folder is searched
// before the local one, and a copy found there ends the search.
TEST_F(SparkleBindingTest, TheUsersCopyIsLoadedWhenTheBundleHasNoneAndTheLocalOneIsNotLookedAt) {
    ASSERT_TRUE(QDir().mkpath(privateFrameworks()));
    installFramework(userLibraries);
    installFramework(localLibraries);
    start();
    // ASSERT rather than EXPECT, so that a missing handle stops the test before its URL is read.
    ASSERT_NE(SparkleModule::Sparkle::SparkleBundle, 0);
    EXPECT_EQ(
        SparkleModule::Sparkle::StringFromCFURL(CFBundleCopyBundleURL(SparkleModule::Sparkle::SparkleBundle)),
        QUrl::fromLocalFile(userLibraries + "/Sparkle.framework/").toString(QUrl::FullyEncoded));
    EXPECT_EQ(calls(), QStringList{"SUSparkleInitializeForCarbon"});
    EXPECT_TRUE(logLines.isEmpty());
}

TEST_F(SparkleBindingTest, AFrameworkMissingEverywhereIsLoggedOnceAndEachCheckLogsItsEntryPoint) {
    ASSERT_TRUE(QDir().mkpath(privateFrameworks()));
    start();
    // The first start only tries to bind, giving one line; a start with checks on also logs each
    // check entry point it cannot resolve.
    EXPECT_EQ(logLines, QStringList{"Sparkle initialization failed: unable to locate Sparkle.framework."});
    logLines.clear();
    // The next start has the checks on.
    restart();
    EXPECT_EQ(logLines,
              (QStringList{"Sparkle initialization failed: unable to locate Sparkle.framework.",
                           "Unable to load function SUSparkleCheckStatus from Sparkle.framework.",
                           "Unable to load function SUSparkleCheckWithInterval from Sparkle.framework."}));
    // A check that cannot run says so to its caller, which then records none.
    logLines.clear();
    // CheckForUpdates returns false when its entry point cannot be resolved, after logging the
    // missing name.
    EXPECT_FALSE(SparkleModule::Sparkle::CheckForUpdates(true));
    EXPECT_EQ(logLines,
              QStringList{"Unable to load function SUSparkleCheckForUpdates from Sparkle.framework."});
}

// A folder named like the library but holding no binary still yields a bundle handle. Its
// initialize entry point cannot be resolved, so no event handler is installed and the 'sQAP'
// command goes unhandled.
TEST_F(SparkleBindingTest, ABundleWithoutTheEntryPointIsLoggedAndGetsNoHandler) {
    // A folder of that name without a library in it.
    ASSERT_TRUE(QDir().mkpath(privateFrameworks() + "/Sparkle.framework"));
    start();
    EXPECT_NE(SparkleModule::Sparkle::SparkleBundle, 0);
    EXPECT_EQ(logLines,
              QStringList{"Unable to load function SUSparkleInitializeForCarbon from Sparkle.framework."});
    CarbonEvent command(FourCharCode("cmds"), 1);
    command.setCommandParameter(FourCharCode("sQAP"));
    EXPECT_EQ(ApplicationEventTarget::application()->SendEventToEventTarget(command), eventNotHandledErr);
}

TEST_F(SparkleBindingTest, WithoutTheApplicationsSettingsDomainTheUserDefaultsAreLoggedNotWritten) {
    installFramework(privateFrameworks());
    // An empty organization name leaves the application without its settings domain, so each user
    // default fails and is logged by key.
    QCoreApplication::setOrganizationName(QString());
    start();
    EXPECT_EQ(logLines, (QStringList{"Unable to set user default for key 'SUFeedURL'.",
                                     "Unable to set user default for key 'SUCheckAtStartup'."}));
    // The library is bound all the same.
    EXPECT_EQ(calls(), QStringList{"SUSparkleInitializeForCarbon"});
}

TEST_F(SparkleBindingTest, WithoutAMainBundleTheSearchLogsAndGoesOn) {
    // Points the bundle variable at a folder that does not exist, so no main bundle is found.
    qputenv("TARVEX_BUNDLE_DIR", (temporary.path() + "/none").toUtf8());
    Bundle::resetMain();
    installFramework(localLibraries);
    // Called directly, without a folder to start from. The search logs that it has no bundle URL,
    // then goes on through the user's folder, which is empty, to the local one.
    SparkleModule::Sparkle::Initialize(nullptr);
    EXPECT_EQ(logLines, QStringList{"Unable to get a URL for application bundle."});
    EXPECT_EQ(
        SparkleModule::Sparkle::StringFromCFURL(CFBundleCopyBundleURL(SparkleModule::Sparkle::SparkleBundle)),
        QUrl::fromLocalFile(localLibraries + "/Sparkle.framework/").toString(QUrl::FullyEncoded));
    EXPECT_EQ(calls(), QStringList{"SUSparkleInitializeForCarbon"});
}

TEST_F(SparkleBindingTest, TheEventsOfTheLibraryAreAnsweredAsTheApplicationWants) {
    installFramework(privateFrameworks());
    start();
    forgetCalls();
    std::vector<std::pair<bool, QString>> reports;
    // The application's own handler is kept and wrapped, so each report is recorded and is still
    // answered as the application would answer it.
    const auto applicationHandler = SparkleModule::Sparkle::FoundVersionHandler;
    ASSERT_TRUE(applicationHandler);
    SparkleModule::Sparkle::FoundVersionHandler = [&](bool found, const QString& version) {
        reports.emplace_back(found, version);
        applicationHandler(found, version);
    };
    ApplicationEventTarget& target = *ApplicationEventTarget::application();

    // Each case sends one event and lists the status it must return and the reports, library calls
    // and log lines it must cause.
    struct Case {
        const char* name;
        CarbonEvent event;
        std::int32_t answer;
        std::vector<std::pair<bool, QString>> reports;
        QStringList calls;
        QStringList log;
    };
    const auto sprk = [](std::uint32_t kind) { return CarbonEvent(FourCharCode("Sprk"), kind); };
    CarbonEvent newerWithoutVersion = sprk(1);
    newerWithoutVersion.setBooleanParameter(FourCharCode("sNew"), true);
    CarbonEvent notNewer = sprk(1);
    notNewer.setBooleanParameter(FourCharCode("sNew"), false);
    notNewer.setStringParameter(FourCharCode("sVrs"), "2.0");
    CarbonEvent newerWithVersion = sprk(1);
    newerWithVersion.setBooleanParameter(FourCharCode("sNew"), true);
    newerWithVersion.setStringParameter(FourCharCode("sVrs"), "2.1");
    CarbonEvent kindTwo = sprk(2);
    kindTwo.setBooleanParameter(FourCharCode("sNew"), true);
    CarbonEvent withoutFlag = sprk(1);
    withoutFlag.setStringParameter(FourCharCode("sVrs"), "2.0");
    CarbonEvent versionOfAnotherType = sprk(1);
    versionOfAnotherType.setBooleanParameter(FourCharCode("sNew"), true);
    // sVrs is set as a boolean rather than a string, so reading the version fails; the handler
    // logs the error yet still answers noErr and reports nothing.
    versionOfAnotherType.setBooleanParameter(FourCharCode("sVrs"), true);
    const auto command = [](const char* id, std::uint32_t kind = 1) {
        CarbonEvent event(FourCharCode("cmds"), kind);
        event.setCommandParameter(FourCharCode(id));
        return event;
    };
    CarbonEvent otherClass(FourCharCode("aevt"), 1);

    // A newer version makes the application's handler start a visible check
    // ("SUSparkleCheckForUpdates true"); a version that is not newer is only reported. Kind 2, a
    // missing sNew flag, the quit command and another event class are all left unhandled.
    const std::vector<Case> cases{
        {"newer, no version",
         newerWithoutVersion,
         noErr,
         {{true, ""}},
         {"SUSparkleCheckForUpdates true"},
         {}},
        {"not newer", notNewer, noErr, {{false, "2.0"}}, {}, {}},
        {"newer with version",
         newerWithVersion,
         noErr,
         {{true, "2.1"}},
         {"SUSparkleCheckForUpdates true"},
         {}},
        {"kind 2", kindTwo, eventNotHandledErr, {}, {}, {}},
        {"no flag", withoutFlag, eventNotHandledErr, {}, {}, {}},
        {"version of another type",
         versionOfAnotherType,
         noErr,
         {},
         {},
         {"Error -1700 returned while handling Sparkle Carbon event."}},
        {"quit command", command("quit"), eventNotHandledErr, {}, {}, {}},
        {"cancel quit", command("sQAP"), noErr, {}, {}, {}},
        {"cancel quit, kind 2", command("sQAP", 2), eventNotHandledErr, {}, {}, {}},
        {"other class", otherClass, eventNotHandledErr, {}, {}, {}},
    };
    // Everything recorded is cleared for each case, so every expectation covers that case's event
    // alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        logLines.clear();
        forgetCalls();
        // Sends a copy, because the case list is const and SendEventToEventTarget takes the event
        // by non-const reference.
        CarbonEvent event = c.event;
        EXPECT_EQ(target.SendEventToEventTarget(event), c.answer);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(logLines, c.log);
    }

    // The library posts its report through Qt; it arrives on the event loop.
    forgetCalls();
    reports.clear();
    const QVariantMap sNewOnly{{"sNew", true}};
    // A queued invocation runs postEvent only when the event loop turns, so no report can be there
    // right after the call.
    QMetaObject::invokeMethod(&target, "postEvent", Qt::QueuedConnection, Q_ARG(QString, "Sprk"),
                              Q_ARG(quint32, 1u), Q_ARG(QVariantMap, sNewOnly));
    EXPECT_TRUE(reports.empty());
    // Up to three rounds of processEvents are allowed for the queued call and for anything it
    // posts in turn.
    for (int i = 0; i < 3 && reports.empty(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(reports, (std::vector<std::pair<bool, QString>>{{true, ""}}));
    EXPECT_EQ(calls(), QStringList{"SUSparkleCheckForUpdates true"});

    // Without the application's answers every event is left to others.
    SparkleModule::Sparkle::FoundVersionHandler = nullptr;
    SparkleModule::Sparkle::CancelQuitHandler = nullptr;
    CarbonEvent again = newerWithVersion;
    EXPECT_EQ(target.SendEventToEventTarget(again), eventNotHandledErr);
    CarbonEvent cancel = command("sQAP");
    EXPECT_EQ(target.SendEventToEventTarget(cancel), eventNotHandledErr);
}

TEST_F(SparkleBindingTest, CheckForUpdatesInTheMenuChecksAtOnceUntilThereIsAPreferencesWindow) {
    installFramework(privateFrameworks());
    App& application = start();
    forgetCalls();
    // With no preferences window set, the Updates menu item asks the library for a visible check
    // at once.
    EXPECT_TRUE(application.menuBar()->choose(*AppMenu::AppleUpdates()));
    EXPECT_EQ(calls(), QStringList{"SUSparkleCheckForUpdates true"});
    EXPECT_TRUE(SparkleModule::Sparkle::CheckForUpdates(true));

    std::vector<std::int32_t> panes;
    // Once showPreferencesWindow is set, the same item opens pane 1 of that window instead and
    // makes no library call.
    application.showPreferencesWindow = [&](std::int32_t pane) { panes.push_back(pane); };
    forgetCalls();
    EXPECT_TRUE(application.menuBar()->choose(*AppMenu::AppleUpdates()));
    EXPECT_EQ(panes, std::vector<std::int32_t>{1});
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(SparkleBindingTest, AFailedCheckRecordsNowAsTheLastCheck) {
    // A manual clock makes "now" a fixed value, 1700000000 seconds, so the recorded date can be
    // compared exactly.
    auto clock = std::make_shared<ManualClock>(0, 1700000000.0);
    Clock::setCurrent(clock);
    App& application = start();
    EXPECT_FALSE(application.gAppPref->checkVersionDate());
    // A failed update check stores the clock's current time as the last check date.
    application.updateFailed(-1);
    ASSERT_TRUE(application.gAppPref->checkVersionDate());
    EXPECT_EQ(application.gAppPref->checkVersionDate()->totalSeconds(), 1700000000.0);
    EXPECT_TRUE(application.HandleSparkleCancelQuit());
}

TEST(SparkleModuleHelpers, CodesQuotesAndURLs) {
    // The four characters are packed with the first in the highest byte: 'S' is 0x53, the top byte
    // of the result.
    EXPECT_EQ(SparkleModule::Sparkle::OSTypeToUInt32("Sprk"), 0x5370726Bu);
    EXPECT_EQ(SparkleModule::Sparkle::OSTypeToUInt32("----"), 0x2D2D2D2Du);
    EXPECT_EQ(SparkleModule::Sparkle::SingleQuote("SUFeedURL"), "'SUFeedURL'");
    // A null URL gives an empty string rather than failing.
    EXPECT_EQ(SparkleModule::Sparkle::StringFromCFURL(0), "");
    // With nothing bound, no entry point can be resolved.
    EXPECT_EQ(SparkleModule::Sparkle::GetSparkleFunction("SUSparkleCheckStatus"), nullptr);
    EXPECT_EQ(SparkleModule::Sparkle::CreateBundle(nullptr), 0);
    // Only the libraries folder of the two domains is known.
    EXPECT_EQ(SparkleModule::FindFolder(-32763, "pref", false), nullptr);
    EXPECT_EQ(SparkleModule::FindFolder(-32761, "fram", false), nullptr);
}
