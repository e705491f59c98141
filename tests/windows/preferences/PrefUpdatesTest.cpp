/*
 * Tests the Updates pane: the automatic-check box, the Check Version button and the status line
 * that reports the last run. An environment variable names a log file in a temporary directory.
 * bindRecordingLibrary copies the recording framework there and initializes the update module from
 * it, so each library call appends a line that calls() reads back. SetUp reports the network as up
 * and sets the manual clock to a fixed moment; TearDown resets the module and turns the network
 * off. openUpdates opens on pane 1, as the Check for Updates command does.
 */
#include "PreferencesFixture.h"
#include "app/SparkleModule.h"
#include "gui/BevelButton.h"
#include "gui/CheckBox.h"
#include "platform/Bundle.h"
#include "platform/Date.h"
#include "platform/NetworkStatus.h"
#include "platform/StaticText.h"

#include <QFile>
#include <QTemporaryDir>

// The Updates pane over the update checker's binding, bound to the stand-in library that records
// which entry points are called (or to none), with the network up unless a test says otherwise.
class PrefUpdatesTest : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        ASSERT_TRUE(temporary.isValid());
        // The recording library appends one line per call to the file named here.
        qputenv("TARVEX_RECORDING_FRAMEWORK_LOG", (temporary.path() + "/calls.log").toUtf8());
        NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(true));
        clock->setNowSeconds(Date(2026, 3, 14, 9, 30, 0).totalSeconds());
    }

    void TearDown() override {
        PreferencesFixture::TearDown();
        // Clears the bound bundle, so the next test starts with no update checker unless it binds
        // one.
        SparkleModule::Sparkle::resetForTesting();
        NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(false));
        qunsetenv("TARVEX_RECORDING_FRAMEWORK_LOG");
    }

    // The application started with the stand-in library bound as its update checker.
    void bindRecordingLibrary() {
        const QString framework = temporary.path() + "/Sparkle.framework";
        ASSERT_TRUE(QDir().mkpath(framework));
        // Removed first because QFile::copy does not overwrite an existing file, which matters
        // when a loop binds again.
        QFile::remove(framework + "/Sparkle");
        ASSERT_TRUE(QFile::copy(TARVEX_RECORDING_FRAMEWORK, framework + "/Sparkle"));
        SparkleModule::Sparkle::Initialize(FolderItem::fromPath(framework));
        ASSERT_NE(SparkleModule::Sparkle::SparkleBundle, 0);
        // Cleared after binding, so calls made during initialization do not appear in a test's
        // expectations.
        QFile::remove(temporary.path() + "/calls.log");
    }

    QStringList calls() const {
        QFile file(temporary.path() + "/calls.log");
        // A missing log means no call has happened yet, so an empty list is returned.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after the final newline, so two calls give exactly
        // two entries.
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    PreferencesWindow& openUpdates() {
        if (!app)
            startApp();
        app->showPreferencesWindow(1); // as Help > Check for Updates does
        PreferencesWindow* window = PreferencesWindow::instance();
        QApplication::setActiveWindow(window);
        return *window;
    }

    static QString status(PreferencesWindow& window) {
        return control<StaticText>(pane(window, "PrefUpdates1"), "StaticText1")->text();
    }
    // Builds the expected text from the Date's own short formats, so the comparison does not
    // depend on the locale.
    static QString lastRun(const Date& date) {
        return "Status: version checking was last run at " + date.shortTime() + " on " + date.shortDate();
    }

    QTemporaryDir temporary;
};

TEST_F(PrefUpdatesTest, FreshPreferencesShowChecksOnNeverRunAndTheExplanation) {
    PreferencesWindow& window = openUpdates();
    EXPECT_TRUE(control<CheckBox>(pane(window, "PrefUpdates1"), "CheckAllowCheckVersion")->Value());
    EXPECT_EQ(control<CheckBox>(pane(window, "PrefUpdates1"), "CheckAllowCheckVersion")->Caption(),
              "Allow Version Checking");
    EXPECT_EQ(control<BevelButton>(pane(window, "PrefUpdates1"), "BtnCheckVers")->Caption(), "Check Version");
    EXPECT_EQ(status(window), "Status: never run.");
    const QString explanation = control<StaticText>(pane(window, "PrefUpdates1"), "StaticText2")->text();
    EXPECT_EQ(explanation, ZRKAppBundle::require().getCFBundleResourceAsString("VersionCheckMsg", "txt", {}));
    EXPECT_TRUE(explanation.contains("Check Version"));
}

// Each click writes the preference and reschedules the checker at once: turning it off passes
// interval 0, then turning it on passes the other interval, in that order.
TEST_F(PrefUpdatesTest, TheBoxSwitchesThePreferenceAndTheCheckersIntervalAtOnce) {
    startApp();
    bindRecordingLibrary();
    PreferencesWindow& window = openUpdates();
    // Cleared again so that only the two clicks' calls are compared.
    QFile::remove(temporary.path() + "/calls.log");
    CheckBox* box = control<CheckBox>(pane(window, "PrefUpdates1"), "CheckAllowCheckVersion");
    click(box);
    EXPECT_FALSE(prefs().checkVersion());
    click(box);
    EXPECT_TRUE(prefs().checkVersion());
    EXPECT_EQ(calls(), (QStringList{"SUSparkleCheckWithInterval 0", "SUSparkleCheckWithInterval 86400"}));
}

// The manual check must run whether automatic checks are on or off. The stored date must equal a
// Date taken right after the click, the status must show that moment, and no message may appear.
TEST_F(PrefUpdatesTest, CheckVersionStartsTheCheckAndShowsItsMomentWhetherAutomaticChecksAreOnOrOff) {
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        startApp();
        bindRecordingLibrary();
        prefs().checkVersion(automatic);
        PreferencesWindow& window = openUpdates();
        QFile::remove(temporary.path() + "/calls.log");
        click(control<BevelButton>(pane(window, "PrefUpdates1"), "BtnCheckVers"));
        EXPECT_EQ(calls(), QStringList{"SUSparkleCheckForUpdates true"});
        const Date now;
        ASSERT_TRUE(prefs().checkVersionDate());
        EXPECT_EQ(prefs().checkVersionDate()->totalSeconds(), now.totalSeconds());
        EXPECT_EQ(status(window), lastRun(now));
        EXPECT_TRUE(dialogs().messages.empty());
        closePreferences();
        // Reset on each pass, so the second pass binds the library again from scratch.
        SparkleModule::Sparkle::resetForTesting();
        app.reset();
    }
}

// With no update checker bound, the click keeps the earlier date and replaces the status with the
// failure text.
TEST_F(PrefUpdatesTest, ACheckThatCouldNotRunIsNotRecordedAndSaysSo) {
    startApp(); // the tests' bundle holds no update checker
    const Date earlier(2026, 1, 2, 8, 15, 0);
    prefs().checkVersionDate(earlier);
    PreferencesWindow& window = openUpdates();
    EXPECT_EQ(status(window), lastRun(earlier));
    click(control<BevelButton>(pane(window, "PrefUpdates1"), "BtnCheckVers"));
    ASSERT_TRUE(prefs().checkVersionDate());
    EXPECT_EQ(prefs().checkVersionDate()->totalSeconds(), earlier.totalSeconds());
    EXPECT_EQ(status(window), "Status: the check could not run: the update checker is not installed.");
}

// With the network down, the click only shows the message: the library is not called and
// checkVersionDate stays unset, so the status still reads never run.
TEST_F(PrefUpdatesTest, WithoutANetworkCheckVersionOnlySaysSo) {
    startApp();
    bindRecordingLibrary();
    NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(false));
    PreferencesWindow& window = openUpdates();
    QFile::remove(temporary.path() + "/calls.log");
    click(control<BevelButton>(pane(window, "PrefUpdates1"), "BtnCheckVers"));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].message, "No network connection");
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_FALSE(prefs().checkVersionDate());
    EXPECT_EQ(status(window), "Status: never run.");
}
