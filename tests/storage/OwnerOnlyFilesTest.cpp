// What the application keeps for the user (the preference files, every file of a timer document, the
// support folder and what it holds) can hold passwords: it is open to the user alone whatever the
// umask the application runs under, while folders that were already there keep their mode.
#include "foundation/FoundationFixture.h"
#include "foundation/TarvexGlobals.h"
#include "platform/ApplicationId.h"
#include "platform/NewControl.h"
#include "platform/UserFolder.h"
#include "storage/AppDocument.h"
#include "storage/AppPreferences.h"
#include "storage/PreferencesImport.h"
#include "storage/TarvexPrefs.h"
#include "storage/TimerServiceHolder.h"
#include "support/FileModes.h"
#include "timers/TimerCountDown.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

using namespace TarvexGlobals;

namespace {

QString home() {
    return TestEnvironment::homePath();
}

class OwnerOnlyFilesTest : public FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        PreviousPreferencesImport::setCurrent(nullptr);
        removeMade();
    }
    void TearDown() override {
        removeMade();
        FoundationFixture::TearDown();
    }
    static void removeMade() {
        for (const char* folder : {"/.local/share/Tarvex", "/.config/Tarvex", "/Documents"})
            QDir(home() + QLatin1String(folder)).removeRecursively();
        QFile::remove(preferenceFile());
    }
    static QString preferenceFile() { return home() + "/.config/" + ApplicationId() + ".plist"; }

    // A document with a real count-down, whose settings file is where an action's password goes.
    std::shared_ptr<AppDocument> documentWithATimer() {
        auto* countDown = NewControl<TimerCountDown>(&window);
        timerFile = countDown->ServiceID() + ".xml";
        auto document = NewObject<AppDocument>();
        auto timers = std::make_shared<VariantArray>();
        timers->append(Variant(std::make_shared<TimerServiceHolder>(countDown)));
        document->timersSettings(timers);
        document->eventsLog(AppDocument::plainTextToRtf("PASS secret"));
        return document;
    }

    QWidget window;
    QString timerFile;
};

class OwnerOnlyUnderUmaskTest : public OwnerOnlyFilesTest, public ::testing::WithParamInterface<mode_t> {};

TEST_P(OwnerOnlyUnderUmaskTest, EverythingSavedIsOpenToTheUserAlone) {
    const UmaskScope mask(GetParam());
    // What the application does at its start, and at a save and a quit.
    const FolderItemPtr support = Tarvex_AppSupportFolder();
    ASSERT_TRUE(support);
    ASSERT_TRUE(Tarvex_AddChildFolder(support, "Sounds"));
    const auto preferences = NewObject<AppPreferences>();
    ASSERT_TRUE(preferences->write());
    {
        TarvexPrefs previous(Tarvex_PreferencesFolder()->child("Timer Preferences"), "6.4");
        previous.setValue("password", Variant(QStringLiteral("secret")));
        ASSERT_TRUE(previous.writeToFile()) << previous.writeMessage().toStdString();
    }
    const auto document = documentWithATimer();
    ASSERT_TRUE(document->store(Variant(support->child("TimerInfo"))));
    // A document the user saves elsewhere is kept the same way.
    ASSERT_TRUE(QDir().mkpath(home() + "/Documents"));
    ASSERT_TRUE(document->store(Variant(FolderItem::fromPath(home() + "/Documents/Mine"))));

    const QString tmr = "/.local/share/Tarvex/Timer/TimerInfo.tmr";
    const struct {
        QString path; // below the test home
        int mode;
    } expected[] = {
        {"/.config/" + ApplicationId() + ".plist", 0600},
        {"/.config/Tarvex", 0700},
        {"/.config/Tarvex/Timer", 0700},
        {"/.config/Tarvex/Timer/Timer Preferences", 0600},
        {"/.local/share/Tarvex", 0700},
        {"/.local/share/Tarvex/Timer", 0700},
        {"/.local/share/Tarvex/Timer/Sounds", 0700},
        {tmr, 0700},
        {tmr + "/WDInfo.plist", 0600},
        {tmr + "/Info.rtf", 0600},
        {tmr + "/" + timerFile, 0600},
        {"/Documents/Mine.tmr", 0700},
        {"/Documents/Mine.tmr/WDInfo.plist", 0600},
        {"/Documents/Mine.tmr/Info.rtf", 0600},
        {"/Documents/Mine.tmr/" + timerFile, 0600},
    };
    for (const auto& [path, mode] : expected)
        EXPECT_EQ(fileMode(home() + path), mode) << path.toStdString();
    // Nothing else was left in the package, open to others.
    EXPECT_EQ(QDir(home() + tmr).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Umasks, OwnerOnlyUnderUmaskTest, ::testing::Values(mode_t(022), mode_t(000)),
                         [](const ::testing::TestParamInfo<mode_t>& info) {
                             return info.param == 0 ? std::string("Empty")
                                                    : std::string("GroupAndOthersRead");
                         });

TEST_F(OwnerOnlyFilesTest, FilesThatEarlierSavesLeftOpenAreClosedAtTheNextSave) {
    const UmaskScope mask(022);
    // As an earlier version left them: a package open to all, its files and a previous-format log
    // that the save carries over, and the preference file.
    const QString package = home() + "/Documents/Old.tmr";
    ASSERT_TRUE(QDir().mkpath(package));
    auto document = documentWithATimer();
    ASSERT_TRUE(document->store(Variant(FolderItem::fromPath(package))));
    ASSERT_TRUE(FolderItem::fromPath(package + "/Info")->writeAll("carried over"));
    const auto preferences = NewObject<AppPreferences>();
    ASSERT_TRUE(preferences->write());
    const QStringList files = {package + "/WDInfo.plist", package + "/Info.rtf", package + "/" + timerFile,
                               package + "/Info", preferenceFile()};
    ASSERT_TRUE(setFileMode(package, 0755));
    for (const QString& file : files)
        ASSERT_TRUE(setFileMode(file, 0644)) << file.toStdString();

    document = NewObject<AppDocument>(FolderItem::fromPath(package));
    ASSERT_TRUE(document->store(Variant(FolderItem::fromPath(package))));
    ASSERT_TRUE(preferences->write());

    for (const QString& file : files)
        EXPECT_EQ(fileMode(file), 0600) << file.toStdString();
    EXPECT_EQ(fileMode(package), 0755) << "the user's folder keeps the mode it had";
}

} // namespace
