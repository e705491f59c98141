/*
 * Tests a preference store that loads a property-list file named after a bundle identifier from
 * the user preferences folder. Without a usable file it falls back to a "defaults" plist from the
 * application bundle, and failing that to subclass defaults. TestPreferences counts calls to its
 * version-check, defaults and changes hooks, and DefaultsBundle counts defaults lookups, so each
 * test can tell which path construction took. Each test gets its own identifier from its name, and
 * TearDown removes the written file, so one test never reads another's file. Dialogs raised by the
 * XML reader are collected by DialogFixture and counted.
 */
#include "foundation/BasePreference.h"

#include "foundation/BaseXmlPlistParser.h"
#include "foundation/ZRKAppBundle.h"
#include "platform/Date.h"
#include "platform/Dictionary.h"
#include "platform/MemoryBlock.h"
#include "platform/UserFolder.h"
#include "platform/VariantArray.h"
#include "support/DictionaryOf.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Held as text. A stored integer 7 also counts as current, because the stored version is compared
// as text.
const QString kVersion = QStringLiteral("7");

// The application object with a "defaults" property list of the test's choosing (none by default).
class DefaultsBundle : public ZRKAppBundle {
public:
    FolderItemPtr getCFBundleResource(const QString& name, const QString& type,
                                      const QString& subfolder) override {
        // Only the exact request for "defaults", type "plist" with no subfolder gets the test's
        // file, which may be null; every other request goes to the base.
        if (name == QStringLiteral("defaults") && type == QStringLiteral("plist") && subfolder.isEmpty()) {
            // Lets tests check that the bundle is asked once when there is no file and never when
            // a usable file is read.
            ++defaultsLookups;
            return defaults;
        }
        return ZRKAppBundle::getCFBundleResource(name, type, subfolder);
    }

    FolderItemPtr defaults;
    int defaultsLookups = 0;
};

// A store like the application's: two default settings, hooks that count their calls.
class TestPreferences : public BasePreference {
public:
    using BasePreference::prefFile;
    using BasePreference::value;

    // Exposes the protected dictionary, so tests can see what reached it even where value() on an
    // invalid store hides it.
    DictionaryPtr store() const { return pPreferences; }
    // Sets the protected error code directly, so a test can check that defaultStatus leaves it
    // alone.
    void setError(std::int32_t code) { libraryError = code; }

    int checkCalls = 0;
    int defaultValuesCalls = 0;
    int changesCalls = 0;

protected:
    bool checkPrefVersion() override {
        ++checkCalls;
        // Calls through to the base, so counting does not change behaviour.
        return BasePreference::checkPrefVersion();
    }
    void defaultValues() override {
        ++defaultValuesCalls;
        value(QStringLiteral("colour"), "blue");
        // These two keys come before "PreferenceVersion" in key order, so the version is added
        // after this hook returns.
        value(QStringLiteral("count"), 3);
    }
    void handlePreferenceChanges() override {
        ++changesCalls;
        // The base hook keeps every value and stamps the current version in memory, as
        // StoredVersionIsComparedAsText checks.
        BasePreference::handlePreferenceChanges();
    }
};

class BasePreferenceTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // ZRKAppBundle::current() needs a live application object; one test resets it to cover the
        // null case.
        app = std::make_unique<DefaultsBundle>();
        app->open();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The identifier differs per test name, so each test's preferences file has its own name.
        identifier = QStringLiteral("org.example.tarvex-test.%1").arg(QString::fromUtf8(info->name()));
    }
    void TearDown() override {
        // Removes the file while the application object still exists; app is reset only
        // afterwards.
        if (const FolderItemPtr file = prefsFile(); file && file->exists())
            file->remove();
        app.reset();
    }

    std::shared_ptr<TestPreferences> makeStore(const QString& version = kVersion) const {
        // The whole load happens inside construction, so the hook counters can be read as soon as
        // this returns.
        return NewObject<TestPreferences>(identifier, version);
    }

    FolderItemPtr prefsFile() const {
        // The same "<identifier>.plist" the store itself reads and writes, as the write and
        // read-back test shows.
        return UserFolder::preferences()->child(identifier + QStringLiteral(".plist"));
    }

    // Writes root as the preference file (or, with another name, a file in the temporary folder).
    FolderItemPtr writePlist(const Variant& root, FolderItemPtr target = nullptr) const {
        if (!target)
            target = prefsFile();
        auto parser = NewObject<BaseXmlPlistParser>();
        parser->data(root);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a helper that returns a
        // value; a failure is recorded and the test goes on.
        EXPECT_TRUE(parser->write(target));
        return target;
    }

    FolderItemPtr writeText(const FolderItemPtr& target, const QByteArray& text) const {
        EXPECT_TRUE(target->writeAll(text));
        return target;
    }

    static QByteArray contents(const FolderItemPtr& item) {
        QByteArray bytes;
        EXPECT_TRUE(item->readAll(bytes));
        return bytes;
    }

    FolderItemPtr temporaryFile(const QString& name) const {
        return FolderItem::fromPath(folder.filePath(name));
    }

    static std::vector<Variant> keysOf(const BasePreference& store) {
        const VariantArrayPtr keys = store.keys();
        // An invalid store returns null keys, which become an empty list here.
        return keys ? keys->items() : std::vector<Variant>{};
    }

    std::unique_ptr<DefaultsBundle> app;
    QString identifier;
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(BasePreferenceTest, WithoutFileOrBundleDefaultsTheSubclassDefaultsAreTheStore) {
    // With no file the version check never runs. The bundle is asked once, has nothing, and the
    // subclass hook fills the store.
    const auto store = makeStore();
    EXPECT_TRUE(store->isValid());
    EXPECT_EQ(store->error(), 0);
    EXPECT_EQ(store->defaultValuesCalls, 1);
    EXPECT_EQ(store->checkCalls, 0);
    EXPECT_EQ(store->changesCalls, 0);
    EXPECT_EQ(app->defaultsLookups, 1);
    const std::vector<Variant> expectedKeys{"colour", "count", "PreferenceVersion"};
    EXPECT_EQ(keysOf(*store), expectedKeys);
    EXPECT_EQ(store->value(QStringLiteral("colour")).toString(), QStringLiteral("blue"));
    // The version stamp is stored as a string, not a number.
    EXPECT_EQ(store->value(QStringLiteral("PreferenceVersion")).kind(), VariantKind::String);
    EXPECT_EQ(store->value(QStringLiteral("PreferenceVersion")).toString(), kVersion);
    EXPECT_EQ(store->bundleIdentifier(), identifier);
    EXPECT_EQ(store->version(), kVersion);
    // Reading never writes.
    EXPECT_FALSE(prefsFile()->exists());
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(BasePreferenceTest, WithoutApplicationObjectThereAreNoBundleDefaults) {
    app.reset();
    ASSERT_EQ(ZRKAppBundle::current(), nullptr);
    const auto store = makeStore();
    EXPECT_TRUE(store->isValid());
    EXPECT_EQ(store->defaultValuesCalls, 1);
    EXPECT_EQ(store->value(QStringLiteral("count")).toInt32(), 3);
}

TEST_F(BasePreferenceTest, BundleDefaultsDictionaryIsTheStoreWithTheCurrentVersion) {
    // The bundle dictionary is used as a whole, "extra" included, and its "PreferenceVersion" "1"
    // is replaced by "7". The subclass hook does not run, so "count" is absent.
    app->defaults = writePlist(dictionaryOf({{"colour", "green"}, {"PreferenceVersion", "1"}, {"extra", 9}}),
                               temporaryFile(QStringLiteral("defaults.plist")));
    const auto store = makeStore();
    EXPECT_EQ(store->defaultValuesCalls, 0);
    const std::vector<Variant> expectedKeys{"colour", "PreferenceVersion", "extra"};
    EXPECT_EQ(keysOf(*store), expectedKeys);
    EXPECT_EQ(store->value(QStringLiteral("colour")).toString(), QStringLiteral("green"));
    EXPECT_EQ(store->value(QStringLiteral("PreferenceVersion")).toString(), kVersion);
    EXPECT_TRUE(store->value(QStringLiteral("count")).isNil());
    EXPECT_FALSE(prefsFile()->exists());
}

TEST_F(BasePreferenceTest, BundleDefaultsThatAreNoDictionaryLeaveItToTheSubclass) {
    auto array = std::make_shared<VariantArray>(VariantKind::String, std::vector<Variant>{"a"});
    const std::pair<const char*, QByteArray> cases[] = {
        {"root array", QByteArray()},
        {"not XML", QByteArray("<plist version=\"1.0\"><dict>")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        dialogs().clear();
        const FolderItemPtr defaults = temporaryFile(QStringLiteral("defaults.plist"));
        // An empty text selects the well-formed plist with an array root; otherwise the broken XML
        // is written as it stands.
        if (text.isEmpty())
            writePlist(array, defaults);
        else
            writeText(defaults, text);
        app->defaults = defaults;
        const auto store = makeStore();
        EXPECT_EQ(store->defaultValuesCalls, 1);
        EXPECT_EQ(store->value(QStringLiteral("colour")).toString(), QStringLiteral("blue"));
        EXPECT_EQ(store->value(QStringLiteral("PreferenceVersion")).toString(), kVersion);
        // The reader's own dialog for XML that is not well-formed, and nothing else.
        EXPECT_EQ(dialogs().messages.size(), text.isEmpty() ? 0u : 1u);
    }
}

TEST_F(BasePreferenceTest, FileOfTheCurrentVersionIsTakenAsStored) {
    // A current file runs only the version check. Neither the bundle nor the subclass defaults are
    // consulted, and keys keep file order, unknown ones included.
    writePlist(dictionaryOf({{"PreferenceVersion", kVersion}, {"colour", "red"}, {"unknown", 42}}));
    const auto store = makeStore();
    EXPECT_EQ(store->checkCalls, 1);
    EXPECT_EQ(store->changesCalls, 0);
    EXPECT_EQ(store->defaultValuesCalls, 0);
    EXPECT_EQ(app->defaultsLookups, 0);
    const std::vector<Variant> expectedKeys{"PreferenceVersion", "colour", "unknown"};
    EXPECT_EQ(keysOf(*store), expectedKeys);
    EXPECT_EQ(store->value(QStringLiteral("colour")).toString(), QStringLiteral("red"));
    EXPECT_EQ(store->value(QStringLiteral("unknown")).toInt32(), 42);
}

TEST_F(BasePreferenceTest, StoredVersionIsComparedAsText) {
    struct Case {
        const char* name;
        Variant stored; // nil: no "PreferenceVersion" at all
        bool current;
    };
    // "7" and 7 both read as the text "7" and count as current. "6" and a missing key each call
    // the changes hook once.
    const Case cases[] = {
        {"same text", kVersion, true},
        {"same number", 7, true},
        {"other version", "6", false},
        {"missing", Variant(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stored = dictionaryOf({{"colour", "red"}});
        if (!c.stored.isNil())
            stored->setValue("PreferenceVersion", c.stored);
        writePlist(stored);
        // A snapshot taken before loading, to prove loading never rewrites the file.
        const QByteArray onDisk = contents(prefsFile());

        const auto store = makeStore();
        EXPECT_EQ(store->checkCalls, 1);
        EXPECT_EQ(store->changesCalls, c.current ? 0 : 1);
        EXPECT_EQ(store->defaultValuesCalls, 0);
        // The base hook keeps every value and stamps the current version, in memory only.
        EXPECT_EQ(store->value(QStringLiteral("colour")).toString(), QStringLiteral("red"));
        EXPECT_EQ(store->value(QStringLiteral("PreferenceVersion")).toString(), kVersion);
        EXPECT_EQ(contents(prefsFile()), onDisk);
    }
}

TEST_F(BasePreferenceTest, UnusableFileFallsBackToTheDefaults) {
    struct Case {
        const char* name;
        QByteArray text;
        std::size_t dialogs;
    };
    // The first three are well-formed XML without a single dictionary root and fall back silently;
    // only the malformed text makes the reader show its dialog.
    const Case cases[] = {
        {"root array", "<plist version=\"1.0\"><array><string>a</string></array></plist>", 0},
        {"two root values", "<plist version=\"1.0\"><dict/><dict/></plist>", 0},
        {"no plist", "<dict/>", 0},
        {"not well-formed", "<plist version=\"1.0\"><dict>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().clear();
        writeText(prefsFile(), c.text);
        const auto store = makeStore();
        EXPECT_TRUE(store->isValid());
        // An unusable file never reaches the version check.
        EXPECT_EQ(store->checkCalls, 0);
        EXPECT_EQ(store->defaultValuesCalls, 1);
        EXPECT_EQ(store->value(QStringLiteral("count")).toInt32(), 3);
        // The reader's error is not the store's.
        EXPECT_EQ(store->error(), 0);
        EXPECT_EQ(dialogs().messages.size(), c.dialogs);
        // The unusable file is left exactly as written.
        EXPECT_EQ(contents(prefsFile()), c.text);
    }
}

TEST_F(BasePreferenceTest, ValuesAreSetAndReadByKey) {
    const auto store = makeStore();
    // Reading a missing key gives nil and sets no error.
    EXPECT_TRUE(store->value(QStringLiteral("missing")).isNil());
    EXPECT_EQ(store->error(), 0);
    store->value(QStringLiteral("new"), 2.5);
    store->value(QStringLiteral("colour"), "yellow");
    EXPECT_EQ(store->value(QStringLiteral("new")).toDouble(), 2.5);
    EXPECT_EQ(store->value(QStringLiteral("colour")).toString(), QStringLiteral("yellow"));
    // New keys are appended in the order set; replacing "colour" keeps its place.
    const std::vector<Variant> expectedKeys{"colour", "count", "PreferenceVersion", "new"};
    EXPECT_EQ(keysOf(*store), expectedKeys);
}

TEST_F(BasePreferenceTest, DefaultStatusReplacesEverythingAndKeepsTheError) {
    const auto store = makeStore();
    store->value(QStringLiteral("new"), 1);
    store->value(QStringLiteral("count"), 99);
    store->setError(-666);
    // Reruns the subclass hook (second call) and rebuilds the store from it. "new" is dropped,
    // "count" goes back to 3 and the version is stamped again, while the error code stays.
    store->defaultStatus();
    EXPECT_EQ(store->error(), -666);
    EXPECT_TRUE(store->value(QStringLiteral("new")).isNil());
    EXPECT_EQ(store->value(QStringLiteral("count")).toInt32(), 3);
    EXPECT_EQ(store->value(QStringLiteral("PreferenceVersion")).toString(), kVersion);
    EXPECT_EQ(store->defaultValuesCalls, 2);
}

TEST_F(BasePreferenceTest, EmptyIdentifierGivesAnInvalidStore) {
    // Only a bundle defaults dictionary can reach the store, and it stays invalid all the same.
    app->defaults =
        writePlist(dictionaryOf({{"colour", "green"}}), temporaryFile(QStringLiteral("defaults.plist")));
    // An empty identifier makes the store invalid with no file to read or write.
    const auto store = NewObject<TestPreferences>(QString(), kVersion);
    EXPECT_FALSE(store->isValid());
    EXPECT_EQ(store->prefFile(), nullptr);
    ASSERT_TRUE(store->store());
    EXPECT_FALSE(store->store()->hasKey("PreferenceVersion"));
    EXPECT_TRUE(store->value(QStringLiteral("colour")).isNil());
    // Setting a value on an invalid store never reaches the dictionary.
    store->value(QStringLiteral("x"), 1);
    EXPECT_FALSE(store->store()->hasKey("x"));
    EXPECT_EQ(store->keys(), nullptr);
    // The write fails without setting an error code.
    EXPECT_FALSE(store->write());
    EXPECT_EQ(store->error(), 0);
    // An empty identifier would name the file ".plist"; no such file is made.
    EXPECT_FALSE(UserFolder::preferences()->child(QStringLiteral(".plist"))->exists());

    app->defaults = nullptr;
    const auto bare = NewObject<TestPreferences>(QString(), kVersion);
    EXPECT_FALSE(bare->isValid());
    // Without bundle defaults the subclass hook still runs, but its two values never land, since
    // value() writes are dropped while invalid.
    EXPECT_EQ(bare->defaultValuesCalls, 1);
    ASSERT_TRUE(bare->store());
    EXPECT_EQ(bare->store()->count(), 0u);
}

TEST_F(BasePreferenceTest, WrittenStoreReadsBackTheSame) {
    auto inner = dictionaryOf({{"a", 1}});
    auto list = std::make_shared<VariantArray>(VariantKind::String, std::vector<Variant>{"x", "y"});
    auto block = std::make_shared<MemoryBlock>(QByteArray("\x00\x01\x02", 3));
    const auto store = makeStore();
    store->value(QStringLiteral("text"), "hello");
    // 2^40 needs more than 32 bits, so the round trip must keep a 64-bit integer.
    store->value(QStringLiteral("big"), Variant(1LL << 40));
    store->value(QStringLiteral("rate"), 86400.5);
    store->value(QStringLiteral("on"), true);
    store->value(QStringLiteral("when"), Date(2024, 6, 1, 12, 30, 0));
    store->value(QStringLiteral("bytes"), block);
    store->value(QStringLiteral("inner"), inner);
    store->value(QStringLiteral("list"), list);
    ASSERT_TRUE(store->write());
    EXPECT_EQ(store->error(), 0);
    ASSERT_TRUE(prefsFile()->exists());

    const auto back = makeStore();
    EXPECT_EQ(back->checkCalls, 1);
    EXPECT_EQ(back->changesCalls, 0);
    EXPECT_EQ(back->defaultValuesCalls, 0);
    EXPECT_EQ(keysOf(*back), keysOf(*store));
    // Scalars are compared by value and by kind, so e.g. "big" cannot come back as a real. The
    // data block, dictionary and array are compared by content below.
    for (const char* key : {"colour", "count", "PreferenceVersion", "text", "big", "rate", "on", "when"}) {
        EXPECT_EQ(back->value(QString::fromUtf8(key)), store->value(QString::fromUtf8(key))) << key;
        EXPECT_EQ(back->value(QString::fromUtf8(key)).kind(), store->value(QString::fromUtf8(key)).kind())
            << key;
    }
    ASSERT_TRUE(back->value(QStringLiteral("bytes")).toMemoryBlock());
    EXPECT_EQ(back->value(QStringLiteral("bytes")).toMemoryBlock()->bytes(), block->bytes());
    ASSERT_TRUE(back->value(QStringLiteral("inner")).toDictionary());
    EXPECT_EQ(back->value(QStringLiteral("inner")).toDictionary()->value("a").toInt32(), 1);
    ASSERT_TRUE(back->value(QStringLiteral("list")).toArray());
    EXPECT_EQ(back->value(QStringLiteral("list")).toArray()->items(), list->items());
}

TEST_F(BasePreferenceTest, FailedWriteIsReportedAndKeepsTheFileThatWasThere) {
    const auto store = makeStore();
    ASSERT_TRUE(store->write());
    const QByteArray before = contents(prefsFile());

    store->value(QStringLiteral("long"), QString(4096, QLatin1Char('x')));
    {
        // Caps the process's file size at 100 bytes past the current file, too small for the
        // 4096-character value. The cap is lifted when the scope ends, before the next write.
        const FileSizeLimit limit(static_cast<rlim_t>(before.size() + 100));
        EXPECT_FALSE(store->write());
    }
    // The failed write reports error −666, and the earlier file is still on disk unchanged.
    EXPECT_EQ(store->error(), -666);
    EXPECT_EQ(contents(prefsFile()), before);
    // The values stay in memory, and the next write that can succeed stores them.
    EXPECT_EQ(store->value(QStringLiteral("long")).toString().size(), 4096);
    ASSERT_TRUE(store->write());
    // A successful write resets the error to 0.
    EXPECT_EQ(store->error(), 0);
    EXPECT_EQ(makeStore()->value(QStringLiteral("long")).toString().size(), 4096);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(BasePreferenceTest, WriteIntoAPreferencesFolderThatCannotExistFails) {
    // Saved so the variable can be restored right after the write, before any check.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    const FolderItemPtr regular = writeText(temporaryFile(QStringLiteral("regular")), "a file");
    // A config home below a regular file can never be created as a folder, so the preferences
    // folder cannot exist.
    qputenv("XDG_CONFIG_HOME", (regular->absolutePath() + QStringLiteral("/config")).toUtf8());
    const auto store = makeStore();
    const bool written = store->write();
    // Both results are taken before the environment is restored.
    const std::int32_t code = store->error();
    qputenv("XDG_CONFIG_HOME", previous);
    EXPECT_TRUE(store->isValid());
    EXPECT_FALSE(written);
    EXPECT_EQ(code, -666);
    // The regular file in the way is left untouched.
    EXPECT_EQ(contents(regular), QByteArray("a file"));
}

} // namespace
