/*
 * Tests the TarvexGlobals free functions against the test home folder. They cover making and
 * finding the per-user preferences, data and music folders, keeping what lies in the own folders
 * owner-only, and adding child folders. They also cover the open and message dialogs, the network
 * check in front of web pages, the version text, masked pictures and the shared localised strings.
 * The fixture removes the folders the tests make before and after each test, so each test starts
 * as a first run. It also installs a recording URL opener and a fixed online status, which
 * TearDown clears again. Dialog requests and answers go through dialogs(), which the tests read
 * instead of showing windows. A second fixture without an application object checks which calls
 * raise NilObjectException.
 */
#include "foundation/TarvexGlobals.h"

#include "FoundationFixture.h"
#include "platform/NetworkStatus.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/RuntimeException.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

using namespace TarvexGlobals;

namespace {
// Points an environment variable elsewhere for one test and puts the old value back.
class EnvironmentOverride {
public:
    // The old value is saved before overwriting. An unset variable stays distinct from an empty
    // one, so the destructor can restore either case exactly.
    EnvironmentOverride(const char* name, const QString& value) : mName(name) {
        if (const char* old = std::getenv(name))
            mOld = QByteArray(old);
        setenv(name, value.toUtf8().constData(), 1);
    }
    // Puts back the saved value, or removes the variable if none was set, so later tests see the
    // environment as it was.
    ~EnvironmentOverride() {
        if (mOld)
            setenv(mName, mOld->constData(), 1);
        else
            unsetenv(mName);
    }

private:
    // Kept as the pointer it was given; every caller here passes a string literal, which outlives
    // the object.
    const char* mName;
    // Empty when the variable was unset before the override.
    std::optional<QByteArray> mOld;
};

QString home() {
    // Every path in these tests is built on this home.
    return TestEnvironment::homePath();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // An ASSERT in a void helper only returns from the helper; the calling test carries on and
    // reports the failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty bytes, so a content comparison fails instead of
    // raising.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

// The folders and files these tests make in the test home; removed before and after each test, so
// that each starts as a first run.
void removeMadeFolders() {
    // The list holds both folders and a plain file. Each entry is removed as a folder or as a file
    // depending on what is there now, which also clears plain files that a test put where a folder
    // is expected.
    for (const char* path : {"/.config/Tarvex", "/.local/share/Tarvex", "/Music", "/Tunes", "/fresh",
                             "/scratch", "/.config/user-dirs.dirs"}) {
        const QString full = home() + QLatin1String(path);
        if (QFileInfo(full).isDir())
            QDir(full).removeRecursively();
        else
            QFile::remove(full);
    }
}
} // namespace

class TarvexGlobalsTest : public FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        removeMadeFolders();
        urls = std::make_shared<RecordingUrlOpener>();
        UrlOpener::setCurrent(urls);
        // Every test starts online; only the tests that call setOnline(false) see the offline
        // path.
        setOnline(true);
    }
    void TearDown() override {
        // Clears both shared current objects so that no test's fakes stay installed for the next
        // test.
        UrlOpener::setCurrent(nullptr);
        NetworkStatus::setCurrent(nullptr);
        removeMadeFolders();
        FoundationFixture::TearDown();
    }

    // Each call installs a new fixed status, which the code under test sees on its next check.
    void setOnline(bool online) { NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(online)); }
    // The text the code under test should show for a key of the "tarvex" table, with an empty
    // fallback.
    QString tarvexText(const char* key) {
        return app->getCFBundleLocalizedString(QStringLiteral("tarvex"), QLatin1String(key), QString());
    }

    std::shared_ptr<RecordingUrlOpener> urls;
};

// ---- Per-user folders

TEST_F(TarvexGlobalsTest, PreferencesFolderIsMadeOnFirstRunAndFoundAgainUntouched) {
    const QString expected = home() + QStringLiteral("/.config/Tarvex/Timer");
    ASSERT_FALSE(QFileInfo::exists(home() + QStringLiteral("/.config/Tarvex")));

    const FolderItemPtr first = Tarvex_PreferencesFolder();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->absolutePath(), expected);
    EXPECT_TRUE(isFolder(expected));

    // A file put in the folder before the second call must survive, showing that the second call
    // finds the folder instead of making it again.
    writeFile(expected + QStringLiteral("/old.plist"), "kept");
    const FolderItemPtr second = Tarvex_PreferencesFolder();
    ASSERT_TRUE(second);
    // Compares the folder items by value; the two calls may return different objects.
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(readFile(expected + QStringLiteral("/old.plist")), QByteArray("kept"));
}

TEST_F(TarvexGlobalsTest, PreferencesFolderIsNilWhenAFileBlocksALevel) {
    // A plain file in place of either level makes the call give nil. The file is left untouched,
    // and no message box reports the failure.
    for (const char* blocked : {"/.config/Tarvex", "/.config/Tarvex/Timer"}) {
        SCOPED_TRACE(blocked);
        removeMadeFolders();
        const QString path = home() + QLatin1String(blocked);
        // Makes only the folders above the blocking path, so the file itself can take the last
        // level.
        QDir().mkpath(QFileInfo(path).path());
        writeFile(path, "a file");

        EXPECT_FALSE(Tarvex_PreferencesFolder());
        EXPECT_EQ(readFile(path), QByteArray("a file"));
        EXPECT_TRUE(dialogs().messages.empty());
    }
}

TEST_F(TarvexGlobalsTest, PreferencesFolderIsNilWithoutAPreferencesFolder) {
    // When XDG_CONFIG_HOME names a missing folder, the call gives nil and does not make that base
    // folder. The data folder below behaves the other way.
    const QString missing = home() + QStringLiteral("/fresh/.config");
    const EnvironmentOverride config("XDG_CONFIG_HOME", missing);

    EXPECT_FALSE(Tarvex_PreferencesFolder());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(TarvexGlobalsTest, AppSupportFolderMakesTheDataFolderAndBothLevels) {
    // A fresh account: not even the folders above the data folder exist.
    const QString data = home() + QStringLiteral("/fresh/.local/share");
    // The data base and every level above it are missing, and Tarvex_AppSupportFolder makes them
    // all.
    const EnvironmentOverride dataHome("XDG_DATA_HOME", data);

    const FolderItemPtr first = Tarvex_AppSupportFolder();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->absolutePath(), data + QStringLiteral("/Tarvex/Timer"));
    EXPECT_TRUE(isFolder(data + QStringLiteral("/Tarvex/Timer")));

    writeFile(data + QStringLiteral("/Tarvex/Timer/document"), "kept");
    const FolderItemPtr second = Tarvex_AppSupportFolder();
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(readFile(data + QStringLiteral("/Tarvex/Timer/document")), QByteArray("kept"));
}

TEST_F(TarvexGlobalsTest, AppSupportFolderIsNilWhenAFileBlocksALevel) {
    QDir().mkpath(home() + QStringLiteral("/.local/share/Tarvex"));
    writeFile(home() + QStringLiteral("/.local/share/Tarvex/Timer"), "a file");

    EXPECT_FALSE(Tarvex_AppSupportFolder());
    EXPECT_EQ(readFile(home() + QStringLiteral("/.local/share/Tarvex/Timer")), QByteArray("a file"));
}

TEST_F(TarvexGlobalsTest, OwnFoldersAreMadeOwnerOnlyUnderAPermissiveUmask) {
    // With umask 022, ordinary creation would give 0755 folders and 0644 files, so the 0700 and
    // 0600 checks show the code sets the modes itself.
    const UmaskScope mask(022);
    // A fresh account: the levels above the data folder are made too, as the base folders'
    // standard wants them.
    const QString data = home() + QStringLiteral("/fresh/.local/share");
    const EnvironmentOverride dataHome("XDG_DATA_HOME", data);
    // Read before the calls, so the last check shows that an existing base folder is not
    // tightened.
    const int configMode = fileMode(home() + QStringLiteral("/.config"));
    const FolderItemPtr support = Tarvex_AppSupportFolder();
    const FolderItemPtr preferences = Tarvex_PreferencesFolder();
    ASSERT_TRUE(support);
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(support->isOwnerOnly());
    EXPECT_TRUE(preferences->isOwnerOnly());
    // A child folder added below the support folder, and a file written through child(), must be
    // owner-only too.
    const FolderItemPtr sounds = Tarvex_AddChildFolder(support, QStringLiteral("Sounds"));
    ASSERT_TRUE(sounds);
    ASSERT_TRUE(support->child(QStringLiteral("list"))->writeAll("actions"));

    for (const char* path : {"/fresh", "/fresh/.local", "/fresh/.local/share", "/fresh/.local/share/Tarvex",
                             "/fresh/.local/share/Tarvex/Timer", "/fresh/.local/share/Tarvex/Timer/Sounds",
                             "/.config/Tarvex", "/.config/Tarvex/Timer"})
        EXPECT_EQ(fileMode(home() + QLatin1String(path)), 0700) << path;
    EXPECT_EQ(fileMode(home() + QStringLiteral("/fresh/.local/share/Tarvex/Timer/list")), 0600);
    EXPECT_EQ(fileMode(home() + QStringLiteral("/.config")), configMode) << "a folder that was there stays";
}

// A folder that already exists at 0755 keeps that mode, while a file newly written in it still
// gets 0600.
TEST_F(TarvexGlobalsTest, OwnFoldersThatExistKeepTheirModeButWhatIsWrittenThereIsOwnerOnly) {
    const UmaskScope mask(022);
    const QString timer = home() + QStringLiteral("/.local/share/Tarvex/Timer");
    QDir().mkpath(timer);
    ASSERT_TRUE(setFileMode(timer, 0755));
    const FolderItemPtr support = Tarvex_AppSupportFolder();
    ASSERT_TRUE(support);
    ASSERT_TRUE(support->child(QStringLiteral("list"))->writeAll("actions"));
    EXPECT_EQ(fileMode(timer), 0755);
    EXPECT_EQ(fileMode(timer + QStringLiteral("/list")), 0600);
}

// Only items whose resolved path lies in an own folder, or is that folder, are made owner-only. A
// link into the folder counts, while ".." that leads out does not. So do a sibling whose name only
// starts with "Timer", the parent Tarvex folder, and names that merely look like the
// application's.
TEST_F(TarvexGlobalsTest, ItemsNamedInsideTheOwnFoldersAreKeptPrivate) {
    QDir().mkpath(home() + QStringLiteral("/.local/share/Tarvex/Timer"));
    QDir().mkpath(home() + QStringLiteral("/scratch"));
    // The link sits outside the own folders but points into the data folder, so the check must
    // resolve it.
    ASSERT_TRUE(QFile::link(home() + QStringLiteral("/.local/share/Tarvex/Timer"),
                            home() + QStringLiteral("/scratch/link")));
    const struct {
        const char* path; // below the test home
        bool ownerOnly;
    } cases[] = {
        {"/.local/share/Tarvex/Timer/ping.log", true},
        {"/.local/share/Tarvex/Timer/Sounds/deep/ping.log", true},
        {"/.local/share/Tarvex/Timer", true},
        {"/.config/Tarvex/Timer/ping.log", true},
        {"/scratch/link/ping.log", true}, // through a link into the folder
        {"/.local/share/Tarvex/Timer/../ping.log", false},
        {"/.local/share/Tarvex/Timerx/ping.log", false},
        {"/.local/share/Tarvex/ping.log", false},
        {"/.config/org.tarvex.Timer.log", false},
        {"/scratch/ping.log", false},
    };
    for (const auto& c : cases) {
        FolderItem item(std::filesystem::path((home() + QLatin1String(c.path)).toStdString()));
        Tarvex_KeepPrivateInOwnFolders(item);
        EXPECT_EQ(item.isOwnerOnly(), c.ownerOnly) << c.path;
    }
    // Checking items under the preferences folder must not create that folder as a side effect.
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/.config/Tarvex"))) << "nothing is made";
}

TEST_F(TarvexGlobalsTest, AddChildFolder) {
    const QString scratch = home() + QStringLiteral("/scratch");
    const auto inScratch = [&](const QString& name) {
        return Tarvex_AddChildFolder(FolderItem::fromPath(scratch), name);
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<FolderItemPtr()> call;
        const char* expected; // folder below the test home, nullptr for nil
        const char* keptFile; // file below the test home that must stay as it was
    };
    // An empty name gives the parent folder itself and makes it if it is missing. A missing parent
    // is made along with the child. A plain file at either level gives nil and stays as it was. A
    // name holding a "/" is refused.
    const Case cases[] = {
        {"nil parent", [] {}, [] { return Tarvex_AddChildFolder(nullptr, QStringLiteral("Sounds")); },
         nullptr, nullptr},
        {"existing folder, empty name", [&] { QDir().mkpath(scratch); }, [&] { return inScratch(QString()); },
         "/scratch", nullptr},
        {"missing folder, empty name", [] {}, [&] { return inScratch(QString()); }, "/scratch", nullptr},
        {"missing parent is made with the child", [] {}, [&] { return inScratch(QStringLiteral("Sounds")); },
         "/scratch/Sounds", nullptr},
        {"name blocked by a plain file",
         [&] {
             QDir().mkpath(scratch);
             writeFile(scratch + QStringLiteral("/Sounds"), "a file");
         },
         [&] { return inScratch(QStringLiteral("Sounds")); }, nullptr, "/scratch/Sounds"},
        {"parent is a plain file", [&] { writeFile(scratch, "a file"); },
         [&] { return inScratch(QStringLiteral("Sounds")); }, nullptr, "/scratch"},
        {"parent is a plain file, empty name", [&] { writeFile(scratch, "a file"); },
         [&] { return inScratch(QString()); }, nullptr, "/scratch"},
        {"name that is a path", [&] { QDir().mkpath(scratch); },
         [&] { return inScratch(QStringLiteral("a/b")); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a clean home, so one case's files cannot change the next case's
        // result.
        removeMadeFolders();
        c.prepare();
        const FolderItemPtr result = c.call();
        if (c.expected) {
            ASSERT_TRUE(result);
            EXPECT_EQ(result->absolutePath(), home() + QLatin1String(c.expected));
            EXPECT_TRUE(isFolder(home() + QLatin1String(c.expected)));
        } else {
            EXPECT_FALSE(result);
        }
        if (c.keptFile) {
            EXPECT_EQ(readFile(home() + QLatin1String(c.keptFile)), QByteArray("a file"));
        }
    }
    // None of these failures is reported with a message box.
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(TarvexGlobalsTest, AddChildFolderTwiceGivesTheSameFolderAndKeepsItsContent) {
    const FolderItemPtr parent = FolderItem::fromPath(home() + QStringLiteral("/scratch"));
    const FolderItemPtr first = Tarvex_AddChildFolder(parent, QStringLiteral("Sounds"));
    ASSERT_TRUE(first);
    writeFile(first->absolutePath() + QStringLiteral("/chime.oga"), "sound");

    const FolderItemPtr second = Tarvex_AddChildFolder(parent, QStringLiteral("Sounds"));
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first);
    // Finding the folder already there on the second call leaves no error code behind.
    EXPECT_EQ(second->lastErrorCode(), 0);
    EXPECT_EQ(readFile(first->absolutePath() + QStringLiteral("/chime.oga")), QByteArray("sound"));
}

// The music folder comes from XDG_MUSIC_DIR in user-dirs.dirs when that names one, and otherwise
// from ~/Music. It is only found, never made, and a plain file in its place gives nil.
TEST_F(TarvexGlobalsTest, MusicFolderIsFoundNeverMade) {
    struct Case {
        const char* what;
        const char* userDirs;     // content of user-dirs.dirs, nullptr for none
        const char* madeFolder;   // folder made below the test home, nullptr for none
        const char* expected;     // answer below the test home, nullptr for nil
        const char* mustNotExist; // folder that the call must not make
    };
    const Case cases[] = {
        {"no Music folder", nullptr, nullptr, nullptr, "/Music"},
        {"Music folder", nullptr, "/Music", "/Music", nullptr},
        {"a plain file named Music", nullptr, nullptr, nullptr, nullptr},
        {"user folder named elsewhere", "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n", "/Tunes", "/Tunes", nullptr},
        {"user folder named elsewhere but missing", "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n", "/Music", nullptr,
         "/Tunes"},
        // xdg-user-dirs turns a folder off by naming the home folder; the home is never the answer.
        {"user folder turned off", "XDG_MUSIC_DIR=\"$HOME/\"\n", "/Music", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeMadeFolders();
        if (c.userDirs)
            writeFile(home() + QStringLiteral("/.config/user-dirs.dirs"), c.userDirs);
        if (c.madeFolder)
            QDir().mkpath(home() + QLatin1String(c.madeFolder));
        // The plain-file case is picked by its name, because the case table has no field for it.
        if (QLatin1String(c.what) == QLatin1String("a plain file named Music"))
            writeFile(home() + QStringLiteral("/Music"), "a file");

        const FolderItemPtr music = Tarvex_MusicFolder();
        if (c.expected) {
            ASSERT_TRUE(music);
            EXPECT_EQ(music->absolutePath(), home() + QLatin1String(c.expected));
        } else {
            EXPECT_FALSE(music);
        }
        if (c.mustNotExist) {
            EXPECT_FALSE(QFileInfo::exists(home() + QLatin1String(c.mustNotExist)));
        }
    }
}

// ---- Dialogs

TEST_F(TarvexGlobalsTest, OpenDialogIsASheetOfItsParentWindow) {
    // The filter text must reach the dialog request unchanged.
    const QString filter = QStringLiteral("audio/basic;audio/x-mp3;audio/x-mpeg3;audio/aiff;audiofile");
    const FolderItemPtr start = FolderItem::fromPath(home());
    const FolderItemPtr chosen = FolderItem::fromPath(home() + QStringLiteral("/chime.aiff"));
    QWidget window;
    // Queues the answer the recorded open dialog gives back.
    dialogs().fileAnswers.push_back(chosen);

    const FolderItemPtr answer = Tarvex_OpenDialog(start, filter, &window);

    EXPECT_EQ(answer, chosen);
    ASSERT_EQ(dialogs().openRequests.size(), 1u);
    const auto& request = dialogs().openRequests.front();
    // The given window is passed on as the dialog's parent.
    EXPECT_EQ(request.parent, &window);
    EXPECT_EQ(request.filter, filter);
    ASSERT_TRUE(request.initialFolder);
    EXPECT_EQ(*request.initialFolder, *start);
    EXPECT_TRUE(dialogs().saveRequests.empty());
}

TEST_F(TarvexGlobalsTest, OpenDialogWithoutParentIsModalAndCancelGivesNil) {
    // With no queued answer the dialog gives nothing, which the function passes on as nil, the
    // same as a cancel. A nil start folder and a nil window are recorded as nil.
    const FolderItemPtr answer = Tarvex_OpenDialog(nullptr, QStringLiteral("audio/basic"), nullptr);

    EXPECT_FALSE(answer);
    ASSERT_EQ(dialogs().openRequests.size(), 1u);
    EXPECT_EQ(dialogs().openRequests.front().parent, nullptr);
    EXPECT_FALSE(dialogs().openRequests.front().initialFolder);
}

TEST_F(TarvexGlobalsTest, ShowMessageBoxShowsItsTextsIconAndCaption) {
    Tarvex_ShowMessageBox(QStringLiteral("Message"), QStringLiteral("Explanation"), DialogService::Caution,
                          QStringLiteral("Go"));
    Tarvex_ShowMessageBox(QStringLiteral("Second"), QString(), DialogService::Note, QString());

    ASSERT_EQ(dialogs().messages.size(), 2u);
    const auto& first = dialogs().messages[0];
    EXPECT_EQ(first.message, QStringLiteral("Message"));
    EXPECT_EQ(first.explanation, QStringLiteral("Explanation"));
    EXPECT_EQ(first.icon, DialogService::Caution);
    EXPECT_EQ(first.actionCaption, QStringLiteral("Go"));
    // Only the action button is shown; there is neither a cancel nor an alternate button.
    EXPECT_FALSE(first.cancelVisible);
    EXPECT_FALSE(first.alternateVisible);
    // An empty caption keeps the dialog's default one.
    EXPECT_TRUE(dialogs().messages[1].actionCaption.isEmpty());
}

// ---- Network check and web pages

TEST_F(TarvexGlobalsTest, CheckNetworkConnectionOnlineShowsNothing) {
    EXPECT_TRUE(Tarvex_CheckNetworkConnection());
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(TarvexGlobalsTest, CheckNetworkConnectionOfflineShowsOneStopMessage) {
    setOnline(false);

    // Offline, the check gives false and shows exactly one Stop message. Its texts come from the
    // "tarvex" table and its caption from the "actions" table, and no URL is opened.
    EXPECT_FALSE(Tarvex_CheckNetworkConnection());

    ASSERT_EQ(dialogs().messages.size(), 1u);
    const auto& box = dialogs().messages.front();
    EXPECT_EQ(box.icon, DialogService::Stop);
    // The texts come from the tables, not the keys.
    EXPECT_EQ(box.message, tarvexText("kMessageNoNetwork"));
    EXPECT_NE(box.message, QStringLiteral("kMessageNoNetwork"));
    EXPECT_EQ(box.explanation, tarvexText("kMessageNoNetworkExplanation"));
    EXPECT_NE(box.explanation, QStringLiteral("kMessageNoNetworkExplanation"));
    EXPECT_EQ(box.actionCaption,
              app->getCFBundleLocalizedString(QStringLiteral("actions"), QStringLiteral("OK"), QString()));
    EXPECT_EQ(box.actionCaption, QStringLiteral("OK"));
    EXPECT_FALSE(box.cancelVisible);
    EXPECT_FALSE(box.alternateVisible);
    EXPECT_TRUE(urls->urls.empty());
}

// Each web action opens exactly its own page while online. Offline it opens nothing more and shows
// the single no-network message instead.
TEST_F(TarvexGlobalsTest, WebActionsOpenTheMakersPagesOnlyWhenOnline) {
    struct Case {
        const char* what;
        void (*action)();
        const char* url;
    };
    const Case cases[] = {
        {"home page", &Tarvex_WebActionVisitOnlineSite, "https://www.tarvex.org/"},
        {"online manual", &Tarvex_WebActionManualOnline, "https://www.tarvex.org/timer/help/"},
        {"support page", &Tarvex_WebActionSupport, "https://www.tarvex.org/timer/support/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both recorders are cleared for each case, so the counts below belong to this case alone.
        urls->urls.clear();
        dialogs().clear();

        setOnline(true);
        c.action();
        ASSERT_EQ(urls->urls.size(), 1u);
        EXPECT_EQ(urls->urls.front(), QUrl(QLatin1String(c.url)));
        EXPECT_TRUE(dialogs().messages.empty());

        setOnline(false);
        c.action();
        EXPECT_EQ(urls->urls.size(), 1u); // nothing more opened
        EXPECT_EQ(dialogs().messages.size(), 1u);
    }
}

// ---- Version text

TEST_F(TarvexGlobalsTest, VersionDetailsString) {
    // The build number is zero-padded to three digits and kept whole when it is wider: 45 gives
    // "045", 0 gives "000" and 1234 gives "1234".
    struct Case {
        int major, minor, bug, nonRelease;
        const char* expected;
    };
    const Case cases[] = {
        {2, 1, 3, 45, "2.1.3 (build 045)"},
        {2, 1, 3, 0, "2.1.3 (build 000)"},
        {2, 1, 3, 1234, "2.1.3 (build 1234)"},
        {10, 0, 12, 7, "10.0.12 (build 007)"},
    };
    for (const Case& c : cases) {
        app->setVersion(c.major, c.minor, c.bug, c.nonRelease);
        EXPECT_EQ(Tarvex_VersionDetailsString(), QLatin1String(c.expected));
    }
}

// ---- Masked pictures

TEST_F(TarvexGlobalsTest, MaskedPictIsNilWithoutPictureOrMask) {
    // Either a nil picture or a nil mask gives nil, with the one-size and the two-size form alike.
    // So does a size of 0.
    const auto picture = std::make_shared<Picture>(8, 8);
    EXPECT_FALSE(Tarvex_GraphicsCreateMaskedPict(picture, nullptr, 32));
    EXPECT_FALSE(Tarvex_GraphicsCreateMaskedPict(nullptr, picture, 32));
    EXPECT_FALSE(Tarvex_GraphicsCreateMaskedPict(nullptr, nullptr, 16, 16));
    EXPECT_FALSE(Tarvex_GraphicsCreateMaskedPict(picture, picture, 0));
}

TEST_F(TarvexGlobalsTest, MaskedPictHasTheAskedSizeAndScalesBothPictures) {
    // A red picture and a mask whose left half is opaque (black) and right half transparent (white),
    // both of other sizes than the result.
    auto picture = std::make_shared<Picture>(10, 20);
    picture->image().fill(Qt::red);
    auto mask = std::make_shared<Picture>(6, 3);
    mask->image().fill(Qt::white);
    // Blackens columns 0 to 2 of the six, so the mask's left half is opaque.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            mask->image().setPixelColor(x, y, Qt::black);

    struct Case {
        PicturePtr result;
        int width, height;
    };
    const Case cases[] = {
        {Tarvex_GraphicsCreateMaskedPict(picture, mask, 32), 32, 32},
        {Tarvex_GraphicsCreateMaskedPict(picture, mask, 48, 16), 48, 16},
        {Tarvex_GraphicsCreateMaskedPict(picture, mask, 1, 1), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_TRUE(c.result);
        EXPECT_EQ(c.result->width(), c.width);
        EXPECT_EQ(c.result->height(), c.height);
        EXPECT_EQ(c.result->depth(), 32);
        const PicturePtr resultMask = c.result->mask();
        ASSERT_TRUE(resultMask);
        EXPECT_EQ(resultMask->width(), c.width);
        EXPECT_EQ(resultMask->height(), c.height);
        // The centre pixel takes the red of the scaled picture.
        EXPECT_EQ(c.result->image().pixelColor(c.width / 2, c.height / 2), QColor(Qt::red));
        // A 1×1 result has a single pixel, which cannot be both the black left corner and the
        // white right corner, so the corner checks are skipped.
        if (c.width > 1) {
            EXPECT_EQ(resultMask->image().pixelColor(0, 0), QColor(Qt::black));
            // The corners keep the mask's left and right halves, showing the mask is scaled to the
            // result's size, not cropped.
            EXPECT_EQ(resultMask->image().pixelColor(c.width - 1, c.height - 1), QColor(Qt::white));
        }
    }
    // The sources stay as they were.
    EXPECT_EQ(picture->width(), 10);
    EXPECT_FALSE(picture->mask());
}

// ---- Common localised texts

TEST_F(TarvexGlobalsTest, InitCommonLocalizedStringsFillsTheModuleStrings) {
    // Fills the module-level strings from the "tarvex" table; each must match the table and not be
    // empty.
    Tarvex_InitCommonLocalizedStrings();

    EXPECT_EQ(kTarvexStringCurLanguage, tarvexText("language"));
    EXPECT_EQ(kTarvexStringCurLanguage, QStringLiteral("English"));
    EXPECT_EQ(kTarvexStringPrefFileCorrupted, tarvexText("The preference file is strongly damaged!"));
    EXPECT_FALSE(kTarvexStringPrefFileCorrupted.isEmpty());
    EXPECT_EQ(kTarvexStringPrefFileCorruptedEXP,
              tarvexText("Try to restart the application after removing it from the Preferences folder"));
    EXPECT_FALSE(kTarvexStringPrefFileCorruptedEXP.isEmpty());
}

// ---- Without an application object

class TarvexGlobalsWithoutApplicationTest : public DialogFixture {};

TEST_F(TarvexGlobalsWithoutApplicationTest, TextsAndVersionNeedTheApplicationObject) {
    // With no application object, the texts and the version cannot be read, so both calls raise.
    // The offline network check also raises rather than showing its message.
    ASSERT_EQ(Application::current(), nullptr);
    EXPECT_THROW(Tarvex_InitCommonLocalizedStrings(), NilObjectException);
    EXPECT_THROW(Tarvex_VersionDetailsString(), NilObjectException);

    NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(false));
    EXPECT_THROW(Tarvex_CheckNetworkConnection(), NilObjectException);
    // Resets the status so the offline status does not stay installed for other tests.
    NetworkStatus::setCurrent(nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
}
