#include "storage/AppDocument.h"
#include "storage/PackageStaging.h"

#include "foundation/FoundationFixture.h"
#include "platform/NewControl.h"
#include "platform/SystemLog.h"
#include "platform/XmlDocument.h"
#include "storage/TimerServiceHolder.h"
#include "storage/TimerWindowStatus.h"
#include "support/FileModes.h"
#include "support/SystemLogCapture.h"
#include "support/UnreadableFiles.h"
#include "timers/IdleTimer.h"
#include "timers/TimerCountDown.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A timer that writes a fixed text as its settings file, or fails to.
class FakeTimer : public Object, public IdleTimer {
public:
    FakeTimer(QString id, bool succeeds) : IdleTimer(std::move(id)), mSucceeds(succeeds) {}

    bool Store(const FolderItemPtr& file, const QString&, const QString&) override {
        return mSucceeds && file->writeAll(("<TIMERSERVICE>" + mId + "</TIMERSERVICE>").toUtf8());
    }

private:
    bool mSucceeds;
};

class AppDocumentTest : public FoundationFixture {
protected:
    std::filesystem::path root() const { return temp.path().toStdString(); }
    FolderItemPtr item(const std::string& relative) const {
        return std::make_shared<FolderItem>(root() / relative);
    }
    void write(const std::string& relative, const QByteArray& bytes) const {
        std::filesystem::create_directories((root() / relative).parent_path());
        ASSERT_TRUE(FolderItem(root() / relative).writeAll(bytes));
    }
    QByteArray read(const std::string& relative) const {
        QByteArray bytes;
        FolderItem(root() / relative).readAll(bytes);
        return bytes;
    }
    // Every file below the folder with its content.
    std::map<std::string, QByteArray> contents(const std::string& relative) const {
        std::map<std::string, QByteArray> result;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root() / relative))
            if (entry.is_regular_file())
                result[std::filesystem::relative(entry.path(), root()).string()] =
                    read(std::filesystem::relative(entry.path(), root()).string());
        return result;
    }
    QStringList namesIn(const std::string& relative) const {
        return QDir(QString::fromStdString((root() / relative).string()))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // A package written by the current format, with a status titled title.
    void writePackage(const std::string& relative, const QString& title, const QByteArray& log) {
        std::filesystem::create_directories(root() / relative);
        const auto status = NewObject<TimerWindowStatus>();
        status->title(title);
        ASSERT_TRUE(status->store(item(relative + "/WDInfo.plist")));
        write(relative + "/Info.rtf", log);
    }
    // For each file that must not be read: a package whose part is that file opens, and check sees
    // the document with the rest of the package (the status "Kept", the log, one timer).
    void forEachUnreadable(const std::string& part, qint64 limit,
                           const std::function<void(const std::shared_ptr<AppDocument>&)>& check) {
        const std::vector<UnreadableFile> bad = unreadableFiles(limit);
        for (std::size_t i = 0; i < bad.size(); ++i) {
            SCOPED_TRACE(bad[i].what);
            dialogs().clear();
            const std::string name = part + std::to_string(i) + ".tmr";
            writePackage(name, QStringLiteral("Kept"), "{\\rtf1 log}");
            write(name + "/Chronometer.xml", "<TIMERSERVICE/>");
            std::filesystem::remove(root() / name / part);
            ASSERT_TRUE(bad[i].make(item(name + "/" + part)->absolutePath()));

            const auto document = NewObject<AppDocument>(item(name));

            ASSERT_TRUE(document->file());
            ASSERT_TRUE(statusOf(document));
            EXPECT_EQ(document->timersSettings()->size(), 1u);
            check(document);
        }
    }
    // "Linked.tmr" as a link whose text is target, or as a link to "Middle.tmr", a link whose text
    // is target.
    void linkPackage(const std::string& target, bool throughAnotherLink) const {
        std::filesystem::remove(root() / "Linked.tmr");
        std::filesystem::remove(root() / "Middle.tmr");
        if (throughAnotherLink) {
            std::filesystem::create_symlink(target, root() / "Middle.tmr");
            std::filesystem::create_symlink("Middle.tmr", root() / "Linked.tmr");
        } else {
            std::filesystem::create_symlink(target, root() / "Linked.tmr");
        }
    }
    // The document holds one timer, the count-down, which writes "CountDown.xml".
    static void holdCountDown(const std::shared_ptr<AppDocument>& document) {
        auto timers = std::make_shared<VariantArray>();
        timers->append(Variant(std::make_shared<FakeTimer>(QStringLiteral("CountDown"), true)));
        document->timersSettings(timers);
    }
    static std::shared_ptr<TimerWindowStatus> statusOf(const std::shared_ptr<AppDocument>& document) {
        return document->data().objectAs<TimerWindowStatus>();
    }

    QTemporaryDir temp;
};

TEST_F(AppDocumentTest, AFolderIsATimerDocumentByItsExtensionAndStatusFile) {
    write("a.tmr/WDInfo.plist", "<plist version=\"1.0\"><dict/></plist>");
    write("b.tmr/WDInfo.xml", "<WINDOW/>");
    write("c.folder/WDInfo.plist", "<plist version=\"1.0\"><dict/></plist>");
    write("d.folder/WDInfo.xml", "<WINDOW/>");
    write("e.tmr", "a plain file");
    std::filesystem::create_directories(root() / "f.tmr");
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {{"a.tmr", true},  {"b.tmr", true},  {"c.folder", false},   {"d.folder", true},
                          {"e.tmr", false}, {"f.tmr", false}, {"missing.tmr", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().clear();
        const auto document = NewObject<AppDocument>(item(c.name));
        if (c.valid) {
            ASSERT_TRUE(document->file());
            EXPECT_EQ(document->file()->absolutePath(), item(c.name)->absolutePath());
            EXPECT_EQ(document->error(), 0);
            EXPECT_TRUE(dialogs().messages.empty());
        } else {
            EXPECT_FALSE(document->file());
            EXPECT_EQ(document->error(), 1000);
            EXPECT_TRUE(document->data().isNil());
            EXPECT_TRUE(document->eventsLog().isEmpty());
            EXPECT_EQ(document->timersSettings()->size(), 0u);
            ASSERT_EQ(dialogs().messages.size(), 1u);
            EXPECT_TRUE(dialogs().messages.front().message.contains(QStringLiteral("1000")));
            EXPECT_FALSE(dialogs().messages.front().explanation.isEmpty());
        }
        EXPECT_EQ(document->identifier(), AppDocument::documentIdentifier());
    }
}

TEST_F(AppDocumentTest, ANewDocumentIsStoredAsAPackageAndReadBack) {
    const auto document = NewObject<AppDocument>();
    ASSERT_TRUE(statusOf(document));
    statusOf(document)->title(QStringLiteral("Kitchen"));
    statusOf(document)->left(40);
    const QString rtf = QStringLiteral("{\\rtf1\\ansi caf\\'e9 \\u8364?}");
    document->eventsLog(rtf);
    auto timers = std::make_shared<VariantArray>();
    timers->append(Variant(std::make_shared<FakeTimer>(QStringLiteral("Chronometer"), true)));
    timers->append(Variant(QStringLiteral("not a timer")));
    timers->append(Variant(std::make_shared<FakeTimer>(QStringLiteral("Alarm Clock"), true)));
    document->timersSettings(timers);

    ASSERT_TRUE(document->store(Variant(item("TimerInfo"))));

    EXPECT_EQ(namesIn("TimerInfo.tmr"),
              (QStringList{"Alarm Clock.xml", "Chronometer.xml", "Info.rtf", "WDInfo.plist"}));
    EXPECT_EQ(namesIn(""), QStringList{"TimerInfo.tmr"}); // nothing left beside it
    ASSERT_TRUE(document->file());
    EXPECT_EQ(document->file()->name(), QStringLiteral("TimerInfo.tmr"));
    EXPECT_EQ(read("TimerInfo.tmr/Info.rtf"), rtf.toLatin1());
    EXPECT_TRUE(dialogs().messages.empty());

    const auto loaded = NewObject<AppDocument>(item("TimerInfo.tmr"));
    ASSERT_TRUE(statusOf(loaded));
    EXPECT_EQ(statusOf(loaded)->title(), QStringLiteral("Kitchen"));
    EXPECT_EQ(statusOf(loaded)->left(), 40);
    EXPECT_EQ(loaded->eventsLog(), rtf);
    const VariantArrayPtr files = loaded->timersSettings();
    ASSERT_EQ(files->size(), 2u);
    EXPECT_EQ(files->at(0).objectAs<FolderItem>()->name(), QStringLiteral("Alarm Clock.xml"));
    EXPECT_EQ(files->at(1).objectAs<FolderItem>()->name(), QStringLiteral("Chronometer.xml"));
}

TEST_F(AppDocumentTest, AnEmptyLogIsWrittenAsAnEmptyFileAndNoTimerFilesWithoutTimers) {
    const auto document = NewObject<AppDocument>();
    ASSERT_TRUE(document->store(Variant(item("plain"))));
    EXPECT_EQ(namesIn("plain.tmr"), (QStringList{"Info.rtf", "WDInfo.plist"}));
    EXPECT_TRUE(read("plain.tmr/Info.rtf").isEmpty());
    EXPECT_TRUE(NewObject<AppDocument>(item("plain.tmr"))->eventsLog().isEmpty());
}

TEST_F(AppDocumentTest, APackageOfThePreviousFormatIsConvertedAndKeptBesideTheNewFiles) {
    write("old.tmr/WDInfo.xml", R"(<?xml version="1.0"?>
<WINDOW>
  <TITLE VALUE="Old timer"/>
  <LEFT VALUE="12"/>
  <TOP/>
  <UNKNOWN VALUE="99"/>
  <EVTSHOW VALUE="True"/>
</WINDOW>
)");
    write("old.tmr/Info", "line {one}\rcaf\x8e\\\n");
    write("old.tmr/CountDown.xml", "<TIMERSERVICE/>");
    write("old.tmr/WDInfo-backup.xml", "<x/>");

    const auto document = NewObject<AppDocument>(item("old.tmr"));

    const auto status = statusOf(document);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->title(), QStringLiteral("Old timer"));
    EXPECT_EQ(status->left(), 12);
    EXPECT_EQ(status->top(), 0);
    EXPECT_TRUE(status->eventsLogVisible());
    EXPECT_FALSE(status->propertiesList()->hasKey(QStringLiteral("UNKNOWN")));
    const QString log = document->eventsLog();
    EXPECT_TRUE(log.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(log.contains(QStringLiteral("line \\{one\\}\\par\ncaf\\u233?\\\\\\par\n")))
        << log.toStdString();
    ASSERT_EQ(document->timersSettings()->size(), 1u);
    EXPECT_EQ(document->timersSettings()->at(0).objectAs<FolderItem>()->name(),
              QStringLiteral("CountDown.xml"));

    const auto before = contents("old.tmr");
    ASSERT_TRUE(document->store(Variant(item("old.tmr"))));
    const auto after = contents("old.tmr");
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(after.at(name), bytes) << name;
    EXPECT_EQ(after.count("old.tmr/WDInfo.plist"), 1u);
    EXPECT_EQ(read("old.tmr/Info.rtf"), log.toLatin1());

    // From now on the new files are read, not the old ones.
    write("old.tmr/Info", "changed");
    const auto reloaded = NewObject<AppDocument>(item("old.tmr"));
    EXPECT_EQ(reloaded->eventsLog(), log);
    EXPECT_EQ(statusOf(reloaded)->title(), QStringLiteral("Old timer"));
}

TEST_F(AppDocumentTest, AnOldStatusThatIsNotWellFormedGivesNoStatus) {
    write("bad.tmr/WDInfo.xml", "<WINDOW><TITLE VALUE=\"x\"></WINDOW");
    const auto document = NewObject<AppDocument>(item("bad.tmr"));
    EXPECT_TRUE(document->file());
    EXPECT_TRUE(document->data().isNil());
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(AppDocumentTest, ACutShortStatusFileKeepsTheDefaultsAndIsShown) {
    writePackage("cut.tmr", QStringLiteral("Whole"), "{\\rtf1 log}");
    const QByteArray whole = read("cut.tmr/WDInfo.plist");
    write("cut.tmr/WDInfo.plist", whole.left(whole.size() / 2));

    const auto document = NewObject<AppDocument>(item("cut.tmr"));

    ASSERT_TRUE(statusOf(document));
    EXPECT_EQ(statusOf(document)->title(), NewObject<TimerWindowStatus>()->title());
    EXPECT_EQ(document->eventsLog(), QStringLiteral("{\\rtf1 log}"));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages.front().icon, DialogService::Stop);
}

TEST_F(AppDocumentTest, AnEventsLogThatIsNoBoundedFileIsLeftOutAndTheRestOpens) {
    forEachUnreadable("Info.rtf", ReadLimit::kEventsLog, [&](const std::shared_ptr<AppDocument>& document) {
        EXPECT_EQ(statusOf(document)->title(), QStringLiteral("Kept"));
        EXPECT_TRUE(document->eventsLog().isEmpty());
        EXPECT_TRUE(dialogs().messages.empty());
    });
}

TEST_F(AppDocumentTest, AWindowStatusThatIsNoBoundedFileKeepsTheDefaultsAndIsShown) {
    forEachUnreadable("WDInfo.plist", ReadLimit::kWindowStatus,
                      [&](const std::shared_ptr<AppDocument>& document) {
                          EXPECT_EQ(statusOf(document)->title(), NewObject<TimerWindowStatus>()->title());
                          EXPECT_EQ(document->eventsLog(), QStringLiteral("{\\rtf1 log}"));
                          ASSERT_EQ(dialogs().messages.size(), 1u);
                          EXPECT_EQ(dialogs().messages.front().icon, DialogService::Stop);
                      });
}

TEST_F(AppDocumentTest, TheNewFilesWinOverTheOldOnes) {
    writePackage("both.tmr", QStringLiteral("New"), "{\\rtf1 new}");
    write("both.tmr/WDInfo.xml", "<WINDOW><TITLE VALUE=\"Old\"/></WINDOW>");
    write("both.tmr/Info", "old");
    const auto document = NewObject<AppDocument>(item("both.tmr"));
    EXPECT_EQ(statusOf(document)->title(), QStringLiteral("New"));
    EXPECT_EQ(document->eventsLog(), QStringLiteral("{\\rtf1 new}"));
}

TEST_F(AppDocumentTest, OnlyAWindowStatusIsAcceptedAsData) {
    const auto document = NewObject<AppDocument>();
    const auto status = statusOf(document);
    document->data(Variant(QStringLiteral("text")));
    document->data(Variant(std::make_shared<Dictionary>()));
    EXPECT_EQ(statusOf(document), status);
}

TEST_F(AppDocumentTest, StoringUnderAnotherExtensionWritesThatNameWhichDoesNotLoadBack) {
    const auto document = NewObject<AppDocument>();
    ASSERT_TRUE(document->store(Variant(item("saved.folder"))));
    EXPECT_TRUE(std::filesystem::exists(root() / "saved.folder" / "WDInfo.plist"));
    EXPECT_FALSE(NewObject<AppDocument>(item("saved.folder"))->file());
}

// A failed store changes nothing of the package that was there, says why, and leaves nothing
// half-written beside it.
TEST_F(AppDocumentTest, AFailedStoreKeepsThePackageWholeAndIsReported) {
    writePackage("kept.tmr", QStringLiteral("Before"), "{\\rtf1 before}");
    write("kept.tmr/Chronometer.xml", "<TIMERSERVICE>before</TIMERSERVICE>");
    const auto before = contents("kept.tmr");

    const auto document = NewObject<AppDocument>(item("kept.tmr"));
    statusOf(document)->title(QStringLiteral("After"));
    document->eventsLog(QStringLiteral("{\\rtf1 after}"));
    auto timers = std::make_shared<VariantArray>();
    timers->append(Variant(std::make_shared<FakeTimer>(QStringLiteral("Chronometer"), true)));
    timers->append(Variant(std::make_shared<FakeTimer>(QStringLiteral("CountDown"), false)));
    document->timersSettings(timers);

    EXPECT_FALSE(document->store(Variant(item("kept.tmr"))));

    EXPECT_EQ(document->error(), -666);
    EXPECT_TRUE(document->storeFailure().contains(QStringLiteral("CountDown.xml")));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(dialogs().messages.front().message.contains(QStringLiteral("-666")));
    EXPECT_EQ(dialogs().messages.front().explanation, document->storeFailure());
    EXPECT_EQ(contents("kept.tmr"), before);
    EXPECT_EQ(namesIn(""), QStringList{"kept.tmr"});

    // The next store that succeeds replaces the package whole.
    dialogs().clear();
    timers->items().pop_back();
    ASSERT_TRUE(document->store(Variant(item("kept.tmr"))));
    EXPECT_EQ(read("kept.tmr/Chronometer.xml"), QByteArray("<TIMERSERVICE>Chronometer</TIMERSERVICE>"));
    EXPECT_EQ(statusOf(NewObject<AppDocument>(item("kept.tmr")))->title(), QStringLiteral("After"));
    EXPECT_TRUE(document->storeFailure().isEmpty());
}

TEST_F(AppDocumentTest, ADocumentWithoutAStatusIsNotStoredAndSaysSo) {
    writePackage("target.tmr", QStringLiteral("Keep"), "{\\rtf1 keep}");
    const auto before = contents("target.tmr");
    write("invalid.folder/readme", "no status here");
    const auto document = NewObject<AppDocument>(item("invalid.folder"));
    ASSERT_TRUE(document->data().isNil());
    dialogs().clear();

    EXPECT_FALSE(document->store(Variant(item("target.tmr"))));

    EXPECT_EQ(document->error(), -108);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(contents("target.tmr"), before);
}

TEST_F(AppDocumentTest, AStoreOverAPlainFileMakesThePackageInItsPlace) {
    write("was-a-file.tmr", "plain");
    const auto document = NewObject<AppDocument>();
    ASSERT_TRUE(document->store(Variant(item("was-a-file.tmr"))));
    EXPECT_TRUE(std::filesystem::is_directory(root() / "was-a-file.tmr"));
    EXPECT_TRUE(NewObject<AppDocument>(item("was-a-file.tmr"))->file());
}

TEST_F(AppDocumentTest, ARealTimerStoresItsSettingsFileThroughItsHolder) {
    QWidget window;
    auto* countDown = NewControl<TimerCountDown>(&window);
    const auto document = NewObject<AppDocument>();
    auto timers = std::make_shared<VariantArray>();
    timers->append(Variant(std::make_shared<TimerServiceHolder>(countDown)));
    document->timersSettings(timers);

    ASSERT_TRUE(document->store(Variant(item("real"))));
    XmlDocument settings;
    ASSERT_NO_THROW(settings.loadFile(*item("real.tmr/" + countDown->ServiceID().toStdString() + ".xml")));
    EXPECT_EQ(settings.documentElement().name(), QStringLiteral("TIMERSERVICE"));

    // A holder whose control is gone stands for no timer.
    delete countDown;
    EXPECT_FALSE(timers->at(0).objectAs<TimerServiceHolder>()->service());
    ASSERT_TRUE(document->store(Variant(item("after"))));
    EXPECT_EQ(namesIn("after.tmr"), (QStringList{"Info.rtf", "WDInfo.plist"}));
}

// The store walks the timers of the document; a document that never had any gives it an array made
// for the walk alone, which must live as long as the walk.
TEST_F(AppDocumentTest, ANewDocumentWithoutTimersIsStoredTwice) {
    const auto document = NewObject<AppDocument>();
    ASSERT_TRUE(document->store(Variant(item("first"))));
    ASSERT_TRUE(document->store(Variant(item("second"))));
    EXPECT_EQ(namesIn("second.tmr"), (QStringList{"Info.rtf", "WDInfo.plist"}));
    EXPECT_EQ(document->error(), 0);
}

// A package handed over may hold links to the user's own files, in the place of the document's
// parts or beside them: neither opening nor saving ever writes through one, and the new package
// holds no link.
TEST_F(AppDocumentTest, ASaveNeverWritesThroughALinkAndTheNewPackageHoldsNone) {
    write("outside/timer.xml", "<TIMERSERVICE>the user's own</TIMERSERVICE>");
    write("outside/notes.txt", "the user's notes");
    const QString outsideTimer = item("outside/timer.xml")->absolutePath();
    const QString outsideNotes = item("outside/notes.txt")->absolutePath();
    ASSERT_TRUE(setFileMode(outsideTimer, 0644));
    ASSERT_TRUE(setFileMode(outsideNotes, 0644));
    QStringList logged;
    SystemLog::setWriter([&](const QString& line) { logged << line; });
    // Each part the document writes, and a file it only carries.
    for (const char* part : {"CountDown.xml", "Info.rtf", "WDInfo.plist", "notes.txt"}) {
        SCOPED_TRACE(part);
        logged.clear();
        const std::string name = std::string("linked-") + part + ".tmr";
        writePackage(name, QStringLiteral("Linked"), "{\\rtf1 log}");
        std::filesystem::remove(root() / name / part);
        const QString target = QString(part).endsWith(".xml") ? outsideTimer : outsideNotes;
        ASSERT_TRUE(QFile::link(target, item(name + "/" + part)->absolutePath()));
        const auto before = contents("outside");

        const auto document = NewObject<AppDocument>(item(name));
        EXPECT_EQ(contents("outside"), before) << "opening wrote through the link";
        auto timers = std::make_shared<VariantArray>();
        timers->append(Variant(std::make_shared<FakeTimer>(QStringLiteral("CountDown"), true)));
        document->timersSettings(timers);
        ASSERT_TRUE(document->store(Variant(item(name))));

        EXPECT_EQ(contents("outside"), before);
        EXPECT_EQ(fileMode(outsideTimer), 0644);
        EXPECT_EQ(fileMode(outsideNotes), 0644);
        for (const auto& entry : std::filesystem::directory_iterator(root() / name))
            EXPECT_FALSE(entry.is_symlink()) << entry.path();
        const bool written = std::string(part) != "notes.txt";
        EXPECT_EQ(std::filesystem::exists(root() / name / part), written);
        // Left out, or replaced by the document's own file: one line either way.
        ASSERT_EQ(logged.size(), 1) << logged.join("\n").toStdString();
        EXPECT_TRUE(logged[0].contains(QString("\"%1\"").arg(part))) << logged[0].toStdString();
    }
    SystemLog::setWriter(nullptr);
}

// What a package holds besides the document's parts goes into the new package as files when a
// reader would take it; anything else is left out, with one line in the system log.
TEST_F(AppDocumentTest, ASaveKeepsTheOtherRegularFilesAReaderTakesAndNothingElse) {
    QStringList logged;
    SystemLog::setWriter([&](const QString& line) { logged << line; });
    writePackage("extra.tmr", QStringLiteral("Extra"), "{\\rtf1 log}");
    write("extra.tmr/Info", "the previous format's log");
    write("extra.tmr/WDInfo.xml", "<WINDOW/>");
    write("extra.tmr/Other Timer.xml", "<TIMERSERVICE/>");
    write("extra.tmr/preview.prw", "picture");
    write("extra.tmr/Notes/today.txt", "a note in a folder");
    ASSERT_TRUE(setFileMode(item("extra.tmr/preview.prw")->absolutePath(), 0644));
    // Each file a reader refuses, once as a timer file (4 MB at most) and once as any other file.
    struct LeftOut {
        std::string name;
        UnreadableFile file;
    };
    std::vector<LeftOut> leftOut;
    for (const UnreadableFile& bad : unreadableFiles(ReadLimit::kTimerSettings))
        if (std::string(bad.what) != "a folder")
            leftOut.push_back({"bad " + std::to_string(leftOut.size()) + ".xml", bad});
    for (const UnreadableFile& bad : unreadableFiles(ReadLimit::kDefault))
        if (std::string(bad.what) != "a folder")
            leftOut.push_back({"bad " + std::to_string(leftOut.size()) + ".bin", bad});
    leftOut.push_back({"link to a file", {"a link to a regular file", [this](const QString& path) {
                                              write("outside.txt", "outside");
                                              return QFile::link(item("outside.txt")->absolutePath(), path);
                                          }}});
    for (const LeftOut& bad : leftOut)
        ASSERT_TRUE(bad.file.make(item("extra.tmr/" + bad.name)->absolutePath())) << bad.file.what;
    logged.clear();

    const auto document = NewObject<AppDocument>(item("extra.tmr"));
    ASSERT_TRUE(document->store(Variant(item("extra.tmr"))));

    QStringList expected = {"Info",         "Info.rtf",   "Notes",      "Other Timer.xml",
                            "WDInfo.plist", "WDInfo.xml", "preview.prw"};
    expected.sort();
    EXPECT_EQ(namesIn("extra.tmr"), expected);
    EXPECT_EQ(read("extra.tmr/Info"), "the previous format's log");
    EXPECT_EQ(read("extra.tmr/Notes/today.txt"), "a note in a folder");
    EXPECT_EQ(read("extra.tmr/preview.prw"), "picture");
    // Everything in the new package is owner-only.
    EXPECT_EQ(fileMode(item("extra.tmr/preview.prw")->absolutePath()), 0600);
    EXPECT_EQ(fileMode(item("extra.tmr/Notes")->absolutePath()), 0700);
    EXPECT_EQ(fileMode(item("extra.tmr/Notes/today.txt")->absolutePath()), 0600);
    // One line for each file left out, naming it.
    ASSERT_EQ(logged.size(), static_cast<qsizetype>(leftOut.size())) << logged.join("\n").toStdString();
    for (const LeftOut& bad : leftOut)
        EXPECT_EQ(logged.filter(QString::fromStdString("\"" + bad.name + "\"")).size(), 1) << bad.file.what;
    EXPECT_EQ(read("outside.txt"), "outside");
    SystemLog::setWriter(nullptr);
}

// A save cut short (the program killed) leaves its hidden staging folder beside the package; the
// next opening of the package removes exactly those, and nothing else.
TEST_F(AppDocumentTest, StagingFoldersLeftByASaveCutShortGoWhenThePackageOpens) {
    writePackage("Timer.tmr", QStringLiteral("Kept"), "{\\rtf1 log}");
    struct Entry {
        std::string name;
        bool folder;
        bool removed;
    };
    const Entry entries[] = {
        {".Timer.tmr.saving-AbCdEf", true, true},      {".Timer.tmr.saving-x1Y2z3.previous", true, true},
        {".Timer.tmr.saving-AbCdE", true, false},      // five letters: not ours
        {".Timer.tmr.saving-AbCdEfG", true, false},    // seven
        {".Timer.tmr.saving-AbCdEf.old", true, false}, // another suffix
        {".Other.tmr.saving-AbCdEf", true, false},     // another package's
        {"Timer.tmr.saving-AbCdEf", true, false},      // not hidden
        {".Timer.tmr.saving-QwErTy", false, false},    // a file of that name
    };
    for (const Entry& entry : entries) {
        if (entry.folder)
            write(entry.name + "/WDInfo.plist", "half a save");
        else
            write(entry.name, "a file");
    }
    // A link of that name to a folder elsewhere is not followed, nor removed.
    write("elsewhere/keep.txt", "keep");
    ASSERT_TRUE(
        QFile::link(item("elsewhere")->absolutePath(), item(".Timer.tmr.saving-LnKlNk")->absolutePath()));
    QStringList logged;
    SystemLog::setWriter([&](const QString& line) { logged << line; });

    const auto document = NewObject<AppDocument>(item("Timer.tmr"));

    SystemLog::setWriter(nullptr);
    EXPECT_EQ(statusOf(document)->title(), QStringLiteral("Kept"));
    for (const Entry& entry : entries)
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(root() / entry.name)),
                  !entry.removed)
            << entry.name;
    EXPECT_TRUE(std::filesystem::is_symlink(root() / ".Timer.tmr.saving-LnKlNk"));
    EXPECT_EQ(read("elsewhere/keep.txt"), "keep");
    EXPECT_EQ(logged.size(), 2);
    // The folders a save makes are of that pattern.
    const QTemporaryDir made(PackageStaging::folderTemplate(root() / "Timer.tmr"));
    ASSERT_TRUE(made.isValid());
    EXPECT_TRUE(PackageStaging::isStagingName("Timer.tmr", QFileInfo(made.path()).fileName()))
        << made.path().toStdString();
}

// The leftovers of saves cut short at each moment, with the package missing or there, and what the
// next opening makes of them: a complete copy goes back in a missing package's place; the rest is
// removed only while the package is there.
TEST_F(AppDocumentTest, OpeningPutsACompleteCopyBackAndRemovesLeftoversOnlyBesideThePackage) {
    struct Folder {
        std::string name;
        const char* title;
    };
    struct Case {
        const char* what;
        std::vector<Folder> before; // "Timer.tmr" among them when the package is there
        bool fileInThePlace;
        const char* titleAfter; // nullptr: still no package
        QStringList namesAfter;
        qsizetype lines;
    };
    const Case cases[] = {
        {"killed between the moves: the finished new package goes back",
         {{".Timer.tmr.saving-NeW123", "New"}, {".Timer.tmr.saving-NeW123.previous", "Old"}},
         false,
         "New",
         {"Timer.tmr"},
         2},
        {"killed as the old package went back: the old package goes back",
         {{".Timer.tmr.saving-OlD123.previous", "Old"}},
         false,
         "Old",
         {"Timer.tmr"},
         1},
        {"of two cut-short saves, the newest finished one goes back",
         {{".Timer.tmr.saving-AaAaA1", "First"},
          {".Timer.tmr.saving-AaAaA1.previous", "Zero"},
          {".Timer.tmr.saving-BbBbB2", "Second"},
          {".Timer.tmr.saving-BbBbB2.previous", "First"}},
         false,
         "Second",
         {"Timer.tmr"},
         4},
        {"a staging folder not known to be finished stays, and no package is made",
         {{".Timer.tmr.saving-HaLf12", "Half"}},
         false,
         nullptr,
         {".Timer.tmr.saving-HaLf12"},
         0},
        {"the package is there: every leftover goes",
         {{"Timer.tmr", "Kept"},
          {".Timer.tmr.saving-NeW123", "New"},
          {".Timer.tmr.saving-NeW123.previous", "Old"}},
         false,
         "Kept",
         {"Timer.tmr"},
         2},
        {"a file in the package's place: nothing is touched",
         {{".Timer.tmr.saving-NeW123", "New"}, {".Timer.tmr.saving-NeW123.previous", "Old"}},
         true,
         nullptr,
         {".Timer.tmr.saving-NeW123", ".Timer.tmr.saving-NeW123.previous", "Timer.tmr"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root() / "case");
        auto moment = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const Folder& folder : c.before) {
            writePackage("case/" + folder.name, QString::fromLatin1(folder.title), "{\\rtf1 log}");
            // Made in the order a save makes them: the later, the newer.
            std::filesystem::last_write_time(root() / "case" / folder.name,
                                             moment += std::chrono::minutes(1));
        }
        if (c.fileInThePlace)
            write("case/Timer.tmr", "a plain file");
        SystemLogCapture log;

        const auto document = NewObject<AppDocument>(item("case/Timer.tmr"));

        if (c.titleAfter) {
            ASSERT_TRUE(statusOf(document));
            EXPECT_EQ(statusOf(document)->title(), QString::fromLatin1(c.titleAfter));
        } else {
            EXPECT_FALSE(document->file());
        }
        EXPECT_EQ(namesIn("case"), c.namesAfter);
        EXPECT_EQ(log.lines.size(), c.lines) << log.lines.join('\n').toStdString();
    }
}

// A save on a file system that cannot exchange two folders in one step, killed after the package
// was moved aside and before the new one moved in: the saved document is there at the next start
// and at every start after it.
TEST_F(AppDocumentTest, ASaveKilledBetweenItsMovesLeavesTheSavedDocument) {
    writePackage("Timer.tmr", QStringLiteral("Before"), "{\\rtf1 before}");
    write("Timer.tmr/CountDown.xml", "<TIMERSERVICE/>");
    const auto document = NewObject<AppDocument>(item("Timer.tmr"));
    ASSERT_TRUE(statusOf(document));
    statusOf(document)->title(QStringLiteral("Saved"));
    document->eventsLog(QStringLiteral("{\\rtf1 saved}"));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PackageStaging::setFaults({true, [] { ::raise(SIGKILL); }, {}, false, {}});
        document->store(Variant(item("Timer.tmr")));
        ::_exit(3); // never stopped: the status below tells
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "exit status " << status;
    // As the killed save left it: no package, the new one and the old one beside its place.
    const QStringList left = namesIn("");
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_TRUE(PackageStaging::isStagingName("Timer.tmr", left[0])) << left[0].toStdString();
    EXPECT_EQ(left[1], left[0] + ".previous");

    SystemLogCapture log;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        const auto opened = NewObject<AppDocument>(item("Timer.tmr"));
        ASSERT_TRUE(statusOf(opened));
        EXPECT_EQ(statusOf(opened)->title(), QStringLiteral("Saved"));
        EXPECT_EQ(opened->eventsLog(), QStringLiteral("{\\rtf1 saved}"));
        EXPECT_EQ(opened->timersSettings()->size(), 1u);
        EXPECT_EQ(namesIn(""), QStringList{"Timer.tmr"});
    }
    // Put back once, the old package removed once.
    ASSERT_EQ(log.lines.size(), 2) << log.lines.join('\n').toStdString();
    EXPECT_TRUE(log.lines[0].contains("put back")) << log.lines[0].toStdString();
}

// What a save writes and carries over is on the disk before the new package takes the old one's
// place, and the folder holding them after: whether the file system exchanges the two folders in
// one step or not.
TEST_F(AppDocumentTest, ASaveSyncsThePackageBeforeTheMoveAndItsFolderAfter) {
    for (const bool exchangeRefused : {false, true}) {
        SCOPED_TRACE(exchangeRefused ? "exchange refused" : "exchange in one step");
        std::filesystem::remove_all(root() / "sync");
        writePackage("sync/Timer.tmr", QStringLiteral("Before"), "{\\rtf1 before}");
        write("sync/Timer.tmr/Notes/today.txt", "carried");
        const auto document = NewObject<AppDocument>(item("sync/Timer.tmr"));
        holdCountDown(document);
        std::vector<std::filesystem::path> synced;
        PackageStaging::setFaults({exchangeRefused,
                                   {},
                                   [&synced](const std::filesystem::path& path) { synced.push_back(path); },
                                   false,
                                   {}});

        const bool stored = document->store(Variant(item("sync/Timer.tmr")));
        PackageStaging::setFaults({});

        ASSERT_TRUE(stored);
        EXPECT_EQ(namesIn("sync"), QStringList{"Timer.tmr"});
        ASSERT_GE(synced.size(), 2u);
        // The folder holding the package, last, after the move.
        EXPECT_EQ(synced.back(), root() / "sync");
        // Before it, the staging folder with every file and folder the new package holds.
        const std::filesystem::path staging = synced[synced.size() - 2];
        EXPECT_TRUE(
            PackageStaging::isStagingName("Timer.tmr", QString::fromStdString(staging.filename().string())));
        std::set<std::string> syncedInside;
        for (const auto& path : synced)
            if (path.parent_path() == staging || path.parent_path().parent_path() == staging)
                syncedInside.insert(std::filesystem::relative(path, staging).string());
        std::set<std::string> held;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root() / "sync/Timer.tmr"))
            held.insert(std::filesystem::relative(entry.path(), root() / "sync/Timer.tmr").string());
        EXPECT_EQ(syncedInside, held);
        EXPECT_EQ(held.count("CountDown.xml"), 1u);
        EXPECT_EQ(held.count("Notes/today.txt"), 1u);
        EXPECT_EQ(read("sync/Timer.tmr/Notes/today.txt"), "carried");
    }
}

// A disk that refuses to sync what the save wrote fails the save before the move: the document
// stays as it was, nothing is left beside it, and the user is told why.
TEST_F(AppDocumentTest, ASaveTheDiskCannotSyncLeavesTheDocumentAsItWas) {
    writePackage("Timer.tmr", QStringLiteral("Before"), "{\\rtf1 before}");
    const auto document = NewObject<AppDocument>(item("Timer.tmr"));
    ASSERT_TRUE(statusOf(document));
    statusOf(document)->title(QStringLiteral("Saved"));
    dialogs().clear();
    PackageStaging::setFaults({false, {}, {}, true, {}});

    const bool stored = document->store(Variant(item("Timer.tmr")));
    PackageStaging::setFaults({});

    EXPECT_FALSE(stored);
    EXPECT_EQ(namesIn(""), QStringList{"Timer.tmr"});
    EXPECT_EQ(statusOf(NewObject<AppDocument>(item("Timer.tmr")))->title(), QStringLiteral("Before"));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    const QString shown = dialogs().messages.front().message + dialogs().messages.front().explanation;
    EXPECT_TRUE(shown.contains("could not be written to the disk")) << shown.toStdString();
}

// A package that is itself a link (kept in a synced folder, say) is saved where the link leads:
// the link stays, and points at the saved document.
TEST_F(AppDocumentTest, APackageThatIsALinkIsSavedWhereTheLinkLeads) {
    struct Case {
        const char* what;
        std::string target; // the link's text
        bool throughAnotherLink;
        bool exchangeRefused;
    };
    const Case cases[] = {
        {"absolute link", (root() / "synced/Timer.tmr").string(), false, false},
        {"relative link with a slash", "synced/./Timer.tmr/", false, false},
        {"link to a link", "synced/Timer.tmr", true, false},
        {"link on a file system that cannot exchange", "synced/Timer.tmr", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root() / "synced");
        writePackage("synced/Timer.tmr", QStringLiteral("Before"), "{\\rtf1 before}");
        linkPackage(c.target, c.throughAnotherLink);
        const auto document = NewObject<AppDocument>(item("Linked.tmr"));
        ASSERT_TRUE(statusOf(document));
        statusOf(document)->title(QStringLiteral("Saved"));
        PackageStaging::setFaults({c.exchangeRefused, {}, {}, false, {}});

        const bool stored = document->store(Variant(item("Linked.tmr")));
        PackageStaging::setFaults({});

        ASSERT_TRUE(stored);
        EXPECT_TRUE(std::filesystem::is_symlink(root() / "Linked.tmr"));
        EXPECT_EQ(namesIn("synced"), QStringList{"Timer.tmr"});
        EXPECT_EQ(statusOf(NewObject<AppDocument>(item("synced/Timer.tmr")))->title(),
                  QStringLiteral("Saved"));
        EXPECT_EQ(statusOf(NewObject<AppDocument>(item("Linked.tmr")))->title(), QStringLiteral("Saved"));
    }
}

// A new document saved through a link that leads to no folder yet is made where the link leads:
// the link stays and points at it. Where the link leads into a folder that is gone, the save fails
// and says so, and the link stays as the user made it.
TEST_F(AppDocumentTest, ASaveThroughALinkToNothingYetMakesThePackageWhereItLeads) {
    struct Case {
        const char* what;
        std::string target; // the link's text
        bool throughAnotherLink;
        bool stored;
    };
    const Case cases[] = {
        {"a link to a package not made yet", "synced/Timer.tmr", false, true},
        {"a link to a link to a package not made yet", "synced/Timer.tmr", true, true},
        {"a link into a folder that is gone", "gone/Timer.tmr", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root() / "synced");
        std::filesystem::create_directories(root() / "synced");
        linkPackage(c.target, c.throughAnotherLink);
        const auto document = NewObject<AppDocument>();
        statusOf(document)->title(QStringLiteral("Saved"));
        dialogs().clear();

        EXPECT_EQ(document->store(Variant(item("Linked.tmr"))), c.stored);

        ASSERT_TRUE(std::filesystem::is_symlink(root() / "Linked.tmr"));
        EXPECT_EQ(
            std::filesystem::read_symlink(root() / (c.throughAnotherLink ? "Middle.tmr" : "Linked.tmr")),
            c.target);
        if (!c.stored) {
            EXPECT_EQ(namesIn("synced"), QStringList());
            EXPECT_FALSE(std::filesystem::exists(root() / "gone"));
            ASSERT_EQ(dialogs().messages.size(), 1u);
            const QString shown = dialogs().messages.front().message + dialogs().messages.front().explanation;
            EXPECT_TRUE(shown.contains("/gone/Timer.tmr")) << shown.toStdString();
            continue;
        }
        EXPECT_EQ(namesIn("synced"), QStringList{"Timer.tmr"});
        // Made as a package is made: for its owner's eyes only.
        EXPECT_EQ(std::filesystem::status(root() / "synced/Timer.tmr").permissions() &
                      (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none);
        EXPECT_EQ(statusOf(NewObject<AppDocument>(item("Linked.tmr")))->title(), QStringLiteral("Saved"));
    }
}

// The place a save replaces is where the system itself finds the package: a relative link is read
// from the folder it really lies in, even when that folder is reached through a link and the target
// steps out of it with "..". A save there, whole or cut short between its moves, stays beside the
// real package, where the next opening looks.
TEST_F(AppDocumentTest, ThePackageIsSavedWhereTheSystemFindsItThroughLinkedFolders) {
    namespace fs = std::filesystem;
    // "home/Documents" leads to "mnt/data/docs", so "../shared" read from there is "mnt/data/shared";
    // read from "home/Documents" as written it would be "home/shared", which does not exist.
    fs::create_directories(root() / "mnt/data/docs");
    fs::create_directories(root() / "home");
    fs::create_symlink(root() / "mnt/data/docs", root() / "home/Documents");
    fs::create_symlink("../shared/Timer.tmr", root() / "mnt/data/docs/Timer.tmr");
    fs::create_symlink("Timer.tmr", root() / "mnt/data/docs/Again.tmr");
    fs::create_symlink("../shared/Missing.tmr", root() / "mnt/data/docs/Missing.tmr");
    const fs::path shared = fs::canonical(root() / "mnt/data") / "shared";
    writePackage("mnt/data/shared/Timer.tmr", QStringLiteral("Before"), "{\\rtf1 before}");

    const std::pair<fs::path, fs::path> places[] = {
        {root() / "home/Documents/Timer.tmr", shared / "Timer.tmr"},
        {root() / "home/Documents/Again.tmr", shared / "Timer.tmr"},
        {root() / "home/Documents/../shared/Timer.tmr", shared / "Timer.tmr"},
        {root() / "home/Documents/Missing.tmr", shared / "Missing.tmr"},
    };
    for (const auto& [package, place] : places)
        EXPECT_EQ(PackageStaging::savedPlace(package), place) << package;

    struct Stop {};
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "cut short between the moves" : "whole");
        const auto document = NewObject<AppDocument>(item("home/Documents/Timer.tmr"));
        ASSERT_TRUE(statusOf(document));
        const QString title = cutShort ? QStringLiteral("Cut short") : QStringLiteral("Saved");
        statusOf(document)->title(title);
        if (cutShort)
            PackageStaging::setFaults({true, [] { throw Stop{}; }, {}, false, {}});
        bool stored = false;
        try {
            stored = document->store(Variant(item("home/Documents/Timer.tmr")));
        } catch (const Stop&) {
        }
        PackageStaging::setFaults({});

        EXPECT_EQ(stored, !cutShort);
        EXPECT_EQ(namesIn("home"), QStringList{"Documents"});
        EXPECT_EQ(namesIn("mnt/data").size(), 2) << namesIn("mnt/data").join(' ').toStdString();
        EXPECT_TRUE(fs::is_symlink(root() / "mnt/data/docs/Timer.tmr"));
        EXPECT_EQ(statusOf(NewObject<AppDocument>(item("home/Documents/Timer.tmr")))->title(), title);
        EXPECT_EQ(namesIn("mnt/data/shared"), QStringList{"Timer.tmr"});
    }
}

// On a file system that cannot exchange two folders, a save whose moves fail one by one never
// loses the document. While the package is in its place the save's new copy goes; when neither the
// new package could move in nor the old one back, the new one stays whole beside the missing
// package, and the next opening or the next save puts it back with everything it carried.
TEST_F(AppDocumentTest, ASaveWhoseMovesFailNeverLosesTheDocument) {
    struct Case {
        const char* what;
        std::set<int> refused; // counted from 1: the package aside, the new one in, the old one on
        bool stored;
        bool packageMissing; // right after the save
        bool thenSave;       // else the next step is an opening
        const char* titleAfter;
    };
    const Case cases[] = {
        {"the package cannot move aside", {1}, false, false, false, "Before"},
        {"the new package cannot move in, the old one goes back", {2}, false, false, false, "Before"},
        {"the old package cannot move on once the new one is in", {3}, true, false, false, "Saved"},
        {"neither the new package in nor the old one back, then an opening",
         {2, 3},
         false,
         true,
         false,
         "Saved"},
        {"neither the new package in nor the old one back, then a save", {2, 3}, false, true, true, "Again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root() / "moves");
        writePackage("moves/Timer.tmr", QStringLiteral("Before"), "{\\rtf1 before}");
        write("moves/Timer.tmr/Notes/today.txt", "carried");
        const auto document = NewObject<AppDocument>(item("moves/Timer.tmr"));
        ASSERT_TRUE(statusOf(document));
        statusOf(document)->title(QStringLiteral("Saved"));
        dialogs().clear();
        int moves = 0;
        PackageStaging::Faults faults;
        faults.exchangeRefused = true;
        faults.moveRefused = [&](const std::filesystem::path&, const std::filesystem::path&) {
            return c.refused.count(++moves) != 0;
        };
        PackageStaging::setFaults(faults);

        const bool stored = document->store(Variant(item("moves/Timer.tmr")));
        PackageStaging::setFaults({});

        EXPECT_EQ(stored, c.stored);
        const QStringList left = namesIn("moves");
        if (c.packageMissing) {
            // Both complete copies, the new one beside the old one moved aside, and the user told where.
            ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
            EXPECT_TRUE(PackageStaging::isStagingName("Timer.tmr", left[0])) << left[0].toStdString();
            EXPECT_EQ(left[1], left[0] + ".previous");
            const auto statusIn = [this](const QString& folder) {
                return NewObject<TimerWindowStatus>(item("moves/" + folder.toStdString() + "/WDInfo.plist"))
                    ->title();
            };
            EXPECT_EQ(statusIn(left[0]), QStringLiteral("Saved"));
            EXPECT_EQ(statusIn(left[1]), QStringLiteral("Before"));
            EXPECT_EQ(read("moves/" + left[0].toStdString() + "/Notes/today.txt"), "carried");
            ASSERT_EQ(dialogs().messages.size(), 1u);
            const QString shown = dialogs().messages.front().message + dialogs().messages.front().explanation;
            EXPECT_TRUE(shown.contains(left[0])) << shown.toStdString();
        } else {
            EXPECT_EQ(left, QStringList{"Timer.tmr"});
            EXPECT_EQ(dialogs().messages.size(), c.stored ? 0u : 1u);
        }
        if (c.thenSave) {
            statusOf(document)->title(QStringLiteral("Again"));
            EXPECT_TRUE(document->store(Variant(item("moves/Timer.tmr"))));
        }

        const auto opened = NewObject<AppDocument>(item("moves/Timer.tmr"));
        ASSERT_TRUE(statusOf(opened));
        EXPECT_EQ(statusOf(opened)->title(), QString::fromLatin1(c.titleAfter));
        EXPECT_EQ(read("moves/Timer.tmr/Notes/today.txt"), "carried");
        EXPECT_EQ(namesIn("moves"), QStringList{"Timer.tmr"});
    }
}

// A name the save writes that holds a folder in the old package: the folder is replaced by the
// document's own file, and the system log says so.
TEST_F(AppDocumentTest, AFolderInAPartsPlaceIsReplacedWithALineInTheSystemLog) {
    writePackage("Timer.tmr", QStringLiteral("Kept"), "{\\rtf1 log}");
    write("Timer.tmr/CountDown.xml/inside.txt", "a file in the way");
    const auto document = NewObject<AppDocument>(item("Timer.tmr"));
    holdCountDown(document);
    SystemLogCapture log;

    ASSERT_TRUE(document->store(Variant(item("Timer.tmr"))));

    EXPECT_EQ(read("Timer.tmr/CountDown.xml"), "<TIMERSERVICE>CountDown</TIMERSERVICE>");
    ASSERT_EQ(log.lines.size(), 1) << log.lines.join('\n').toStdString();
    EXPECT_TRUE(log.lines[0].contains("\"CountDown.xml\"")) << log.lines[0].toStdString();
    EXPECT_TRUE(log.lines[0].contains("folder")) << log.lines[0].toStdString();
}

// The previous format's status goes through the same bounds as the current one.
TEST_F(AppDocumentTest, AnOldStatusOutOfRangeIsBroughtIntoRangeAndLogged) {
    write("old.tmr/WDInfo.xml", R"(<WINDOW><LEFT VALUE="99999999999"/><WIDTH VALUE="nan"/>)"
                                R"(<HEIGHT VALUE="300"/></WINDOW>)");
    SystemLogCapture log;
    const auto document = NewObject<AppDocument>(item("old.tmr"));
    const auto status = statusOf(document);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->left(), TimerWindowStatus::kHighestPosition);
    EXPECT_EQ(status->width(), 0);
    EXPECT_EQ(status->height(), 300);
    ASSERT_EQ(log.lines.size(), 2) << log.lines.join('\n').toStdString();
    EXPECT_TRUE(log.lines.filter("\"LEFT\" \"99999999999\"").size() == 1)
        << log.lines.join('\n').toStdString();
    EXPECT_TRUE(log.lines.filter("\"WIDTH\" \"nan\"").size() == 1) << log.lines.join('\n').toStdString();
}

} // namespace
