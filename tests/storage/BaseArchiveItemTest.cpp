/*
 * Tests BaseArchiveItem through small subclasses that override its hooks: the kind of file it
 * uses, whether it keeps a package folder, which sources and data it accepts, how it loads and
 * stores, and what it exports. Each test makes items with NewObject, drives load, store, copy,
 * data and export_, and checks error(), file(), preview() and the dialogs the fixture records.
 * SetUp installs a fresh RecordingFileServices as the current file services, so flag writes and
 * delete attempts can be inspected. TearDown removes it and any manual clock, so no global
 * survives into the next test.
 */
#include "storage/BaseArchiveItem.h"
#include "foundation/FoundationFixture.h"
#include "macsys/FileServices.h"
#include "platform/Dictionary.h"
#include "platform/ManualClock.h"
#include "platform/RuntimeException.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

using namespace ZRKDataArchive;

namespace {

// Flags kept in memory, every call recorded. A delete really deletes unless refused, since the
// package writer counts on it to clear a plain file standing where the package folder goes.
class RecordingFileServices final : public FileServices {
public:
    // Paths never written read as 0, so a freshly made package starts with no flags set.
    std::uint16_t finderFlags(const FolderItem& item) override {
        const auto it = flags.find(item.absolutePath());
        return it == flags.end() ? 0 : it->second;
    }
    // Each write is appended in order before the map is updated, so a test can check both that no
    // write happened and the exact value written.
    void setFinderFlags(const FolderItem& item, std::uint16_t value) override {
        flagWrites.emplace_back(item.absolutePath(), value);
        flags[item.absolutePath()] = value;
    }
    // The path is recorded before the refusal check, so refused attempts are counted too.
    // remove_all is called with an error_code so a failure comes back as -50 instead of throwing.
    std::int32_t recursiveDelete(const FolderItem& item) override {
        deletes.push_back(item.absolutePath());
        if (refuseDeletes)
            return -50;
        std::error_code ec;
        std::filesystem::remove_all(item.path(), ec);
        return ec ? -50 : 0;
    }

    // Keyed by absolute path, which is also the key finderFlags looks up.
    std::map<QString, std::uint16_t> flags;
    std::vector<std::pair<QString, std::uint16_t>> flagWrites;
    std::vector<QString> deletes;
    // Set per case by the failure test; SetUp makes a new instance for each test, so it starts
    // false.
    bool refuseDeletes = false;
};

// The base class as it is, with a way to give it a kind.
class PlainItem : public BaseArchiveItem {
public:
    // Writes the "identifier" property, which identifier() reads back; the copy tests use it to
    // give items the same or different kinds.
    void setIdentifier(const QString& value) { objectProperty(QStringLiteral("identifier"), value); }
};

// Kept beside its file instead of in a package folder.
class FlatItem : public BaseArchiveItem {
public:
    // With this false, a store creates no package folder and writes the preview into the target's
    // parent folder, as the flat-item test checks.
    bool isBundled() const override { return false; }
};

// Offers one export type and records the exports it is asked for.
class ExportingItem : public BaseArchiveItem {
public:
    // The only type offered, so export_ of any other type fails with -50 and never reaches
    // _dataExport.
    QStringList featuredExportTypes() const override { return {QStringLiteral("txt")}; }
    std::vector<QString> exports;

protected:
    // Records "type:name", for example "txt:out.txt", so the test can count how many exports got
    // through.
    void _dataExport(const QString& type, const FolderItemPtr& file) override {
        exports.push_back(type + QLatin1Char(':') + file->name());
    }
};

// A document made the way the timer document is: its own extension, a package that must hold
// "content.txt", content read in _loadFile and written by its own _storeData (which does not store
// the preview), text data only, and its kind set by its constructors after the base's steps.
class DocumentItem : public BaseArchiveItem {
public:
    // The base steps run first and the kind is set after them, so a load done during base
    // construction sees no identifier.
    void Constructor() override {
        BaseArchiveItem::Constructor();
        setIdentifier();
    }
    // Same order as the default constructor: the base may load the file, then the kind is set.
    void Constructor(FolderItemPtr file) override {
        BaseArchiveItem::Constructor(std::move(file));
        setIdentifier();
    }
    QString fileExtension() const override { return QStringLiteral("tmr"); }

    // Counts calls to _sourceIsValid, which shows whether construction tried to validate a source
    // at all.
    int sourceChecks = 0;
    // Keeps this text unless _loadFile runs, which shows whether a refused source ever reached the
    // load hook.
    QString identifierWhenLoaded = QStringLiteral("never loaded");
    // Absolute path of each package handed to _storeData; empty means the store failed before its
    // data step.
    std::vector<QString> storedPackages;

protected:
    // Counts every call, then adds a rule on top of the base check: the folder must hold
    // content.txt. A package that the base accepts but that lacks that file is refused.
    bool _sourceIsValid(const Variant& source) override {
        ++sourceChecks;
        return BaseArchiveItem::_sourceIsValid(source) &&
               source.objectAs<FolderItem>()->child(QStringLiteral("content.txt"))->exists();
    }
    // Captures the identifier as it stands during the load. A failed read of content.txt leaves
    // the item's data as it was.
    void _loadFile(const FolderItemPtr& file) override {
        BaseArchiveItem::_loadFile(file);
        identifierWhenLoaded = identifier();
        QByteArray bytes;
        if (file->child(QStringLiteral("content.txt"))->readAll(bytes))
            data(QString::fromUtf8(bytes));
    }
    // A failed write sets libraryError to -50, which is how this hook reports a failure back to
    // the store.
    void _storeData(const FolderItemPtr& package) override {
        storedPackages.push_back(package->absolutePath());
        if (!package->child(QStringLiteral("content.txt"))->writeAll(data().toString().toUtf8()))
            libraryError = -50;
    }
    // Only string values are accepted, so data(Variant(42)) leaves the earlier string in place.
    bool _dataIsValid(const Variant& value) override { return value.kind() == VariantKind::String; }

private:
    void setIdentifier() { objectProperty(QStringLiteral("identifier"), QStringLiteral("document")); }
};

// An empty DataArchiver, used only to check that the item refers to its owner without keeping it
// alive.
class Owner : public DataArchiver {};

// Fills an ARGB32 image with one colour, so a pixel read anywhere inside it gives a known colour.
QImage filledImage(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

class BaseArchiveItemTest : public FoundationFixture {
protected:
    // Each test gets its own recording file services, so recorded deletes and flag writes come
    // only from that test.
    void SetUp() override {
        FoundationFixture::SetUp();
        ASSERT_TRUE(temp.isValid());
        files = std::make_shared<RecordingFileServices>();
        FileServices::setCurrent(files);
    }
    // Both globals are reset here; a test that installs a ManualClock relies on this to stop it
    // reaching later tests.
    void TearDown() override {
        FileServices::setCurrent(nullptr);
        Clock::setCurrent(nullptr);
        FoundationFixture::TearDown();
    }

    // Builds an item under the temporary folder; the path need not exist.
    FolderItemPtr at(const QString& relative) const { return FolderItem::fromPath(temp.filePath(relative)); }

    // EXPECT rather than ASSERT because gtest's fatal assertions can only be used in functions
    // returning void. The file is created or truncated, and closed when the QFile goes out of
    // scope.
    FolderItemPtr writeFile(const QString& relative, const QByteArray& bytes) const {
        FolderItemPtr item = at(relative);
        QFile file(item->absolutePath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return item;
    }
    // The result of readAll is ignored, so a missing file gives an empty array.
    QByteArray contentOf(const QString& relative) const {
        QByteArray bytes;
        at(relative)->readAll(bytes);
        return bytes;
    }
    // A package folder as the document writes it, with optional content.
    FolderItemPtr makePackage(const QString& relative, const QByteArray& content = {}) const {
        // A default QByteArray is null and writes no content.txt; an empty literal such as "" is
        // not null and writes an empty one.
        FolderItemPtr package = at(relative);
        EXPECT_TRUE(package->createAsFolder());
        if (!content.isNull())
            writeFile(relative + QStringLiteral("/content.txt"), content);
        return package;
    }
    // Used to prove that a refused store wrote nothing at all under the temporary folder.
    bool tempIsEmpty() const { return std::filesystem::is_empty(temp.path().toStdString()); }

    // Exactly one dialog, the localised error dialog for code.
    void expectErrorDialog(std::int32_t code) {
        // ASSERT so that an empty list stops the check before front() is called on it.
        ASSERT_EQ(dialogs().messages.size(), 1u);
        const DialogService::Message& message = dialogs().messages.front();
        EXPECT_EQ(message.icon, DialogService::Stop);
        EXPECT_TRUE(message.message.contains(QString::number(code))) << message.message.toStdString();
        // The expected explanation is the "errors" table entry whose key is the code as decimal
        // text, for example "1000". It must not be empty, so a code without a localised text fails
        // the test.
        const QString expected =
            app->getCFBundleLocalizedString(QStringLiteral("errors"), QString::number(code), QString());
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(message.explanation, expected);
    }

    // Removed with all its contents when the fixture is destroyed.
    QTemporaryDir temp;
    // The same object that SetUp installed as current, kept so tests can read its records.
    std::shared_ptr<RecordingFileServices> files;
};

// --- Construction and the values of a new item ---

TEST_F(BaseArchiveItemTest, ANewItemHasItsUidAndNoFilePreviewOrData) {
    // A manual clock makes the dates exact: the first date read is 1'000'000'000 seconds until the
    // clock is advanced.
    auto clock = std::make_shared<ManualClock>(0, 1'000'000'000.0);
    Clock::setCurrent(clock);
    const auto item = NewObject<PlainItem>();
    const auto other = NewObject<PlainItem>();

    // Checks the uid's shape only: 14 digits, a dot, 6 digits, a dot, 6 digits.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{14}\\.\\d{6}\\.\\d{6}$")).match(item->uid()).hasMatch())
        << item->uid().toStdString();
    // Both items are made without advancing the manual clock, yet their uids still differ.
    EXPECT_NE(item->uid(), other->uid());
    EXPECT_EQ(item->file(), nullptr);
    EXPECT_EQ(item->nameForDisplay(), QString());
    EXPECT_EQ(item->preview(), nullptr);
    EXPECT_EQ(item->identifier(), QString());
    EXPECT_TRUE(item->data().isNil());
    EXPECT_EQ(item->owner(), nullptr);
    EXPECT_EQ(item->fileExtension(), QStringLiteral("dar"));
    EXPECT_TRUE(item->isBundled());
    EXPECT_TRUE(item->summary().isEmpty());
    EXPECT_TRUE(item->featuredExportTypes().isEmpty());
    EXPECT_EQ(item->clone(), nullptr);
    // Reading keys that were never written is not a failure.
    EXPECT_EQ(item->error(), 0);
    // The property dictionary itself, so a change through it is the item's change.
    const DictionaryPtr bag = item->informations().toDictionary();
    // Compares pointers, so the dictionary returned is the item's own property list and not a
    // copy.
    ASSERT_EQ(bag, item->propertiesList());
    bag->setValue(QStringLiteral("identifier"), QStringLiteral("changed"));
    EXPECT_EQ(item->identifier(), QStringLiteral("changed"));

    // Without a file both dates are the moment of each call.
    EXPECT_EQ(item->creationDate().totalSeconds(), 1'000'000'000.0);
    // After 30 seconds both dates read 1'000'000'030, showing neither is fixed at construction.
    clock->advanceSeconds(30);
    EXPECT_EQ(item->creationDate().totalSeconds(), 1'000'000'030.0);
    EXPECT_EQ(item->modificationDate().totalSeconds(), 1'000'000'030.0);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(BaseArchiveItemTest, ASubclassAnswersThroughTheInterface) {
    // Calls go through the DataArchivable interface, so the subclass overrides must be reached
    // virtually.
    const DataArchivablePtr document = NewObject<DocumentItem>();
    const DataArchivablePtr plain = NewObject<PlainItem>();
    EXPECT_EQ(document->fileExtension(), QStringLiteral("tmr"));
    EXPECT_EQ(plain->fileExtension(), QStringLiteral("dar"));
    EXPECT_EQ(document->identifier(), QStringLiteral("document"));
}

TEST_F(BaseArchiveItemTest, ConstructedWithAFileTheSubclassHooksLoadItBeforeItsOwnSteps) {
    // Holds content.txt, so the document's source check passes.
    const FolderItemPtr package = makePackage(QStringLiteral("Work.tmr"), "three timers");

    const auto document = NewObject<DocumentItem>(package);

    // Construction with a file validates the source exactly once.
    EXPECT_EQ(document->sourceChecks, 1);
    ASSERT_NE(document->file(), nullptr);
    // Compares the folder items themselves, since the item may hold a different pointer to the
    // same path.
    EXPECT_EQ(*document->file(), *package);
    EXPECT_EQ(document->data().toString(), QStringLiteral("three timers"));
    // The subclass's own constructor steps came after the load.
    EXPECT_EQ(document->identifierWhenLoaded, QString());
    EXPECT_EQ(document->identifier(), QStringLiteral("document"));
    EXPECT_FALSE(document->uid().isEmpty());
    EXPECT_EQ(document->error(), 0);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(BaseArchiveItemTest, ConstructedWithAFolderThatTheSubclassRefusesTheItemStaysNew) {
    // A folder the base would take, but without the content the document needs.
    const FolderItemPtr package = makePackage(QStringLiteral("Empty.tmr"));

    const auto document = NewObject<DocumentItem>(package);

    EXPECT_EQ(document->sourceChecks, 1);
    // The refused source gives error 1000, one error dialog, and no file; identifierWhenLoaded
    // shows the load hook never ran.
    EXPECT_EQ(document->error(), 1000);
    expectErrorDialog(1000);
    EXPECT_EQ(document->file(), nullptr);
    EXPECT_EQ(document->identifierWhenLoaded, QStringLiteral("never loaded"));
    EXPECT_EQ(document->identifier(), QStringLiteral("document"));
    EXPECT_FALSE(document->uid().isEmpty());
}

TEST_F(BaseArchiveItemTest, ConstructedWithoutAFileNothingIsLoaded) {
    // A null file skips validation altogether: no check, no error, no dialog.
    const auto document = NewObject<DocumentItem>(FolderItemPtr());
    EXPECT_EQ(document->sourceChecks, 0);
    EXPECT_EQ(document->error(), 0);
    EXPECT_FALSE(document->uid().isEmpty());
    EXPECT_TRUE(dialogs().messages.empty());
}

// --- Loading ---

TEST_F(BaseArchiveItemTest, LoadOfNilChangesNothing) {
    const auto item = NewObject<PlainItem>();
    const FolderItemPtr package = makePackage(QStringLiteral("First.dar"));
    // Gives the item a file first, so the test can show that a nil load keeps it.
    item->load(Variant(package));
    const QString uid = item->uid();

    // A nil source returns without error or dialog, leaving file and uid as they were.
    item->load(Variant());

    EXPECT_EQ(item->error(), 0);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(*item->file(), *package);
    EXPECT_EQ(item->uid(), uid);
}

TEST_F(BaseArchiveItemTest, LoadOfARefusedSourceShowsError1000AndKeepsTheFile) {
    // Each source is built inside the loop, just before its load: a plain file, a path that does
    // not exist, a text path to a real package, and an object that is not a folder item.
    const struct {
        const char* name;
        std::function<Variant()> source;
    } cases[] = {
        {"plain file", [this] { return Variant(writeFile(QStringLiteral("plain.dar"), "x")); }},
        {"missing item", [this] { return Variant(at(QStringLiteral("missing.dar"))); }},
        {"text value", [this] { return Variant(temp.filePath(QStringLiteral("First.dar"))); }},
        {"other object", [] { return Variant(std::make_shared<Dictionary>()); }},
    };
    // One package serves every case; each case starts from a fresh item loaded from it.
    const FolderItemPtr package = makePackage(QStringLiteral("First.dar"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so expectErrorDialog finds only this case's dialog.
        dialogs().clear();
        const auto item = NewObject<PlainItem>();
        item->load(Variant(package));
        const QString uid = item->uid();

        // A refused load keeps the earlier file and uid and only sets error 1000.
        item->load(c.source());

        EXPECT_EQ(item->error(), 1000);
        expectErrorDialog(1000);
        ASSERT_NE(item->file(), nullptr);
        EXPECT_EQ(*item->file(), *package);
        EXPECT_EQ(item->uid(), uid);
    }
}

TEST_F(BaseArchiveItemTest, LoadOfAPackageRemembersItAndReadsItsPreview) {
    const FolderItemPtr bare = makePackage(QStringLiteral("Bare.dar"));
    const FolderItemPtr pictured = makePackage(QStringLiteral("Pictured.dar"));
    // Saved as PNG under the name preview.prw, which the load reads back as the item's preview.
    ASSERT_TRUE(filledImage(8, 6, Qt::red)
                    .save(pictured->child(QStringLiteral("preview.prw"))->absolutePath(), "PNG"));
    const auto item = NewObject<PlainItem>();
    const QString uid = item->uid();

    item->load(Variant(bare));
    EXPECT_EQ(item->preview(), nullptr);
    EXPECT_EQ(*item->file(), *bare);
    // The display name is the package's file name with its extension.
    EXPECT_EQ(item->nameForDisplay(), QStringLiteral("Bare.dar"));
    // With a file, both dates come from the file instead of the clock.
    EXPECT_EQ(item->creationDate(), bare->creationDate());
    EXPECT_EQ(item->modificationDate(), bare->modificationDate());

    // Each further load replaces the file.
    item->load(Variant(pictured));
    ASSERT_NE(item->preview(), nullptr);
    EXPECT_EQ(item->preview()->width(), 8);
    EXPECT_EQ(item->preview()->height(), 6);
    // Point (3, 3) lies inside the 8 by 6 image.
    EXPECT_EQ(item->preview()->image().pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(*item->file(), *pictured);

    // A package without a preview leaves the one the item has.
    item->load(Variant(bare));
    EXPECT_NE(item->preview(), nullptr);
    EXPECT_EQ(*item->file(), *bare);

    // No load changes the uid, whichever package it reads.
    EXPECT_EQ(item->uid(), uid);
    EXPECT_EQ(item->error(), 0);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(BaseArchiveItemTest, APreviewFileThatHoldsNoPictureGivesNoPreview) {
    const FolderItemPtr package = makePackage(QStringLiteral("Broken.dar"));
    writeFile(QStringLiteral("Broken.dar/preview.prw"), "not a picture");
    const auto item = NewObject<PlainItem>();
    // A preview set beforehand, to show that a broken preview file clears it, unlike a missing
    // one, which keeps it.
    item->preview(std::make_shared<Picture>(4, 4));

    item->load(Variant(package));

    EXPECT_EQ(item->preview(), nullptr);
    EXPECT_EQ(*item->file(), *package);
    EXPECT_EQ(item->error(), 0);
}

// --- Storing ---

struct NamingCase {
    const char* kind;
    const char* target;
    const char* package;
};

class BaseArchiveItemNamingTest : public BaseArchiveItemTest,
                                  public ::testing::WithParamInterface<NamingCase> {};

TEST_P(BaseArchiveItemNamingTest, StoreNamesThePackageInTheTargetsParentFolder) {
    const NamingCase& c = GetParam();
    // "document" selects DocumentItem with its own extension; any other kind selects PlainItem.
    const std::shared_ptr<BaseArchiveItem> item =
        QString::fromUtf8(c.kind) == QLatin1String("document")
            ? std::shared_ptr<BaseArchiveItem>(NewObject<DocumentItem>())
            : NewObject<PlainItem>();
    // The parent folder must exist; the store creates only the package inside it.
    ASSERT_TRUE(at(QStringLiteral("docs"))->createAsFolder());

    EXPECT_TRUE(item->store(Variant(at(QStringLiteral("docs/") + QString::fromUtf8(c.target)))));

    const FolderItemPtr expected = at(QStringLiteral("docs/") + QString::fromUtf8(c.package));
    EXPECT_TRUE(expected->isDirectory());
    // Exactly one entry in docs, so the store made the package and nothing else beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(at(QStringLiteral("docs"))->path()),
                            std::filesystem::directory_iterator()),
              1);
    ASSERT_NE(item->file(), nullptr);
    EXPECT_EQ(*item->file(), *expected);
    EXPECT_EQ(item->error(), 0);
    EXPECT_TRUE(dialogs().messages.empty());
}

// The extension is added only when the target has none: "Doc" becomes "Doc.dar" or "Doc.tmr",
// while "Doc.txt", "Doc.tmr" and ".hidden" stay as given. "Doc." counts as having none, so it
// becomes "Doc..tmr".
INSTANTIATE_TEST_SUITE_P(Names, BaseArchiveItemNamingTest,
                         ::testing::Values(NamingCase{"plain", "Doc", "Doc.dar"},
                                           NamingCase{"document", "Doc", "Doc.tmr"},
                                           NamingCase{"document", "Doc.tmr", "Doc.tmr"},
                                           NamingCase{"document", "Doc.txt", "Doc.txt"},
                                           NamingCase{"plain", "Doc.tmr", "Doc.tmr"},
                                           NamingCase{"document", "Doc.", "Doc..tmr"},
                                           NamingCase{"document", ".hidden", ".hidden"}));

TEST_F(BaseArchiveItemTest, StoreWritesThePreviewThatALoadReadsBack) {
    const auto item = NewObject<PlainItem>();
    item->preview(std::make_shared<Picture>(filledImage(12, 10, Qt::blue)));
    const auto bare = NewObject<PlainItem>();

    // Targets without an extension become "Shot.dar" and "Bare.dar".
    ASSERT_TRUE(item->store(Variant(at(QStringLiteral("Shot")))));
    ASSERT_TRUE(bare->store(Variant(at(QStringLiteral("Bare")))));

    EXPECT_TRUE(at(QStringLiteral("Shot.dar/preview.prw"))->exists());
    // An item without a preview writes no preview file.
    EXPECT_FALSE(at(QStringLiteral("Bare.dar/preview.prw"))->exists());
    // Reads the package back by constructing a new item with it, which loads the preview.
    const auto reader = NewObject<PlainItem>(at(QStringLiteral("Shot.dar")));
    ASSERT_NE(reader->preview(), nullptr);
    EXPECT_EQ(reader->preview()->width(), 12);
    EXPECT_EQ(reader->preview()->height(), 10);
    // The centre pixel is checked within a tolerance of 16 on each channel rather than for an
    // exact colour.
    const QColor centre = reader->preview()->image().pixelColor(6, 5);
    EXPECT_LT(centre.red(), 16);
    EXPECT_GT(centre.blue(), 239);
}

TEST_F(BaseArchiveItemTest, StoreIntoAnExistingPackageKeepsTheFolderAndItsOtherFiles) {
    makePackage(QStringLiteral("Work.tmr"), "old content");
    writeFile(QStringLiteral("Work.tmr/notes.txt"), "keep me");
    const auto document = NewObject<DocumentItem>();
    document->data(QStringLiteral("new content"));

    // "Work" becomes "Work.tmr", the package that already exists and is reused.
    EXPECT_TRUE(document->store(Variant(at(QStringLiteral("Work")))));

    EXPECT_EQ(contentOf(QStringLiteral("Work.tmr/content.txt")), QByteArray("new content"));
    EXPECT_EQ(contentOf(QStringLiteral("Work.tmr/notes.txt")), QByteArray("keep me"));
    // An existing package folder is written into, never deleted first.
    EXPECT_TRUE(files->deletes.empty());
    EXPECT_EQ(document->error(), 0);
}

TEST_F(BaseArchiveItemTest, StoreReplacesAPlainFileThatHasThePackagesName) {
    writeFile(QStringLiteral("Work.tmr"), "an old plain file");
    const auto document = NewObject<DocumentItem>();
    document->data(QStringLiteral("content"));

    // A plain file with the package's name stands in the way and must be cleared before the folder
    // is made.
    EXPECT_TRUE(document->store(Variant(at(QStringLiteral("Work.tmr")))));

    // The delete goes through the file services, exactly once and for that path.
    EXPECT_EQ(files->deletes, std::vector<QString>{at(QStringLiteral("Work.tmr"))->absolutePath()});
    EXPECT_TRUE(at(QStringLiteral("Work.tmr"))->isDirectory());
    EXPECT_EQ(contentOf(QStringLiteral("Work.tmr/content.txt")), QByteArray("content"));
    EXPECT_EQ(document->error(), 0);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(BaseArchiveItemTest, AStoreWhereNoPackageFolderCanBeMadeFailsAndWritesNothing) {
    const struct {
        const char* name;
        bool refuseDeletes;
        const char* target;
        const char* plainFile; // the file that must come through unchanged
        std::size_t deletes;
    } cases[] = {
        // The file in the way could not be deleted.
        {"file in the way stays", true, "Work.tmr", "Work.tmr", 1},
        // The place named as parent folder is a file: no folder can be made inside it, even as root.
        {"parent is a file", false, "notes.txt/Work", "notes.txt", 0},
    };
    // Each case gets its own temporary folder, so the plain file of one case cannot affect the
    // other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir place;
        ASSERT_TRUE(place.isValid());
        dialogs().clear();
        // Records are cleared so the counts below belong to this case only.
        files->deletes.clear();
        files->flagWrites.clear();
        files->refuseDeletes = c.refuseDeletes;
        {
            QFile plain(place.filePath(QString::fromUtf8(c.plainFile)));
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
            plain.write("precious");
        }
        const auto document = NewObject<DocumentItem>();
        document->data(QStringLiteral("content"));

        EXPECT_FALSE(
            document->store(Variant(FolderItem::fromPath(place.filePath(QString::fromUtf8(c.target))))));

        EXPECT_EQ(document->error(), -50);
        expectErrorDialog(-50);
        // The failure comes before the data step and before any flag write, and the item keeps no
        // file.
        EXPECT_TRUE(document->storedPackages.empty());
        // One attempt when the delete is refused; none when the parent is a file.
        EXPECT_EQ(files->deletes.size(), c.deletes);
        EXPECT_TRUE(files->flagWrites.empty());
        EXPECT_EQ(document->file(), nullptr);
        // The plain file must still hold exactly what was written.
        QFile plain(place.filePath(QString::fromUtf8(c.plainFile)));
        ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
        EXPECT_EQ(plain.readAll(), QByteArray("precious"));
    }
}

TEST_F(BaseArchiveItemTest, AStoreToATargetWithoutParentFolderIsRefusedWithMinus50) {
    const auto document = NewObject<DocumentItem>();

    // "/" has no parent folder in which a package could be named, so the store fails with -50.
    EXPECT_FALSE(document->store(Variant(FolderItem::fromPath(QStringLiteral("/")))));

    EXPECT_EQ(document->error(), -50);
    expectErrorDialog(-50);
    EXPECT_TRUE(document->storedPackages.empty());
    EXPECT_TRUE(files->flagWrites.empty());
    EXPECT_EQ(document->file(), nullptr);
}

TEST_F(BaseArchiveItemTest, StoreToANonFileDestinationIsRefusedWith1001) {
    // A nil value and a text path are both refused: only a folder item counts as a file
    // destination.
    const Variant destinations[] = {Variant(), Variant(temp.filePath(QStringLiteral("Work")))};
    for (const Variant& destination : destinations) {
        SCOPED_TRACE(destination.toString().toStdString());
        dialogs().clear();
        const auto document = NewObject<DocumentItem>();

        EXPECT_FALSE(document->store(destination));

        EXPECT_EQ(document->error(), 1001);
        expectErrorDialog(1001);
        EXPECT_TRUE(document->storedPackages.empty());
        EXPECT_EQ(document->file(), nullptr);
        // Each refused store leaves the temporary folder empty.
        EXPECT_TRUE(tempIsEmpty());
    }
}

TEST_F(BaseArchiveItemTest, StoreWithoutPropertyDictionaryDoesNothing) {
    const auto document = NewObject<DocumentItem>();
    document->export_(QStringLiteral("txt"), at(QStringLiteral("x.txt"))); // an earlier failure: -50
    // Removes the property dictionary, the state under which store does nothing.
    document->propertiesList(nullptr);

    // Fails silently: no dialog, and the error stays at the earlier -50 instead of being reset or
    // replaced.
    EXPECT_FALSE(document->store(Variant(at(QStringLiteral("Work")))));

    EXPECT_EQ(document->error(), -50);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(document->storedPackages.empty());
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(BaseArchiveItemTest, ACompletedStoreLeavesAnEarlierErrorInPlace) {
    const auto document = NewObject<DocumentItem>();
    // A load of a path that does not exist leaves error 1000.
    document->load(Variant(at(QStringLiteral("missing"))));
    ASSERT_EQ(document->error(), 1000);

    EXPECT_TRUE(document->store(Variant(at(QStringLiteral("Work")))));

    // A successful store does not reset the error to 0.
    EXPECT_EQ(document->error(), 1000);
    EXPECT_TRUE(at(QStringLiteral("Work.tmr/content.txt"))->exists());
}

TEST_F(BaseArchiveItemTest, APreviewThatCannotBeWrittenFailsTheStoreAndKeepsWhatWasThere) {
    // A folder where the preview file goes.
    makePackage(QStringLiteral("Blocked.dar"));
    // A folder named preview.prw stops the preview file from being written.
    ASSERT_TRUE(at(QStringLiteral("Blocked.dar/preview.prw"))->createAsFolder());
    const auto blocked = NewObject<PlainItem>();
    blocked->preview(std::make_shared<Picture>(4, 4));

    EXPECT_FALSE(blocked->store(Variant(at(QStringLiteral("Blocked.dar")))));
    EXPECT_EQ(blocked->error(), -50);
    // The failed store leaves the blocking folder as it was.
    EXPECT_TRUE(at(QStringLiteral("Blocked.dar/preview.prw"))->isDirectory());

    // A picture the encoder cannot write: the earlier preview file stays as it was.
    makePackage(QStringLiteral("Kept.dar"));
    writeFile(QStringLiteral("Kept.dar/preview.prw"), "earlier preview");
    const auto empty = NewObject<PlainItem>();
    empty->preview(std::make_shared<Picture>(QImage()));

    EXPECT_FALSE(empty->store(Variant(at(QStringLiteral("Kept.dar")))));
    EXPECT_EQ(empty->error(), -50);
    // The earlier preview file keeps its bytes, so a failed encode does not truncate it.
    EXPECT_EQ(contentOf(QStringLiteral("Kept.dar/preview.prw")), QByteArray("earlier preview"));
}

TEST_F(BaseArchiveItemTest, StoreSetsTheHasBundleFlagOnlyWhenItIsClear) {
    const struct {
        std::uint16_t before;
        std::vector<std::uint16_t> writes;
    } cases[] = {
        {0x0000, {0x2000}},
        {0x0140, {0x2140}},
        {0x2000, {}},
        {0x2140, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // Each case has its own package; the name uses the decimal value, so 0x0140 gives
        // "Flags320.dar".
        const FolderItemPtr package = makePackage(QStringLiteral("Flags%1.dar").arg(c.before));
        files->flags[package->absolutePath()] = c.before;
        files->flagWrites.clear();

        // A new item for each case, so no earlier store can affect the writes.
        ASSERT_TRUE(NewObject<PlainItem>()->store(Variant(package)));

        std::vector<std::uint16_t> writes;
        // Every recorded write must target this package and no other path.
        for (const auto& [path, flags] : files->flagWrites) {
            EXPECT_EQ(path, package->absolutePath());
            writes.push_back(flags);
        }
        EXPECT_EQ(writes, c.writes);
    }
}

TEST_F(BaseArchiveItemTest, AStoreElsewhereWritesACopyAndKeepsTheFirstPackage) {
    const auto document = NewObject<DocumentItem>();
    document->data(QStringLiteral("v1"));
    ASSERT_TRUE(document->store(Variant(at(QStringLiteral("First")))));
    document->data(QStringLiteral("v2"));

    ASSERT_TRUE(document->store(Variant(at(QStringLiteral("Second")))));

    // The item's file stays the first package; storing elsewhere only writes a copy.
    EXPECT_EQ(*document->file(), *at(QStringLiteral("First.tmr")));
    EXPECT_EQ(contentOf(QStringLiteral("First.tmr/content.txt")), QByteArray("v1"));
    EXPECT_EQ(contentOf(QStringLiteral("Second.tmr/content.txt")), QByteArray("v2"));
    // The new copy had no flags recorded, so it gets exactly 0x2000.
    EXPECT_EQ(files->flags[at(QStringLiteral("Second.tmr"))->absolutePath()], 0x2000);
}

TEST_F(BaseArchiveItemTest, AnItemKeptBesideItsFileUsesTheParentFolder) {
    const auto item = NewObject<FlatItem>();
    item->preview(std::make_shared<Picture>(filledImage(5, 5, Qt::green)));

    ASSERT_TRUE(item->store(Variant(at(QStringLiteral("Notes")))));

    // Nothing is created for the item itself, no flags are touched, the preview goes beside it.
    EXPECT_FALSE(at(QStringLiteral("Notes.dar"))->exists());
    EXPECT_TRUE(at(QStringLiteral("preview.prw"))->exists());
    EXPECT_TRUE(files->flagWrites.empty());
    // file() still reports "Notes.dar", though no such item was created.
    EXPECT_EQ(*item->file(), *at(QStringLiteral("Notes.dar")));

    // Any existing item is accepted as source; its preview is the one beside it.
    const auto reader = NewObject<FlatItem>(writeFile(QStringLiteral("Notes.dar"), "plain"));
    EXPECT_EQ(reader->error(), 0);
    ASSERT_NE(reader->preview(), nullptr);
    EXPECT_EQ(reader->preview()->width(), 5);
}

// --- Data, copy, export, owner ---

TEST_F(BaseArchiveItemTest, DataThatTheItemRefusesLeavesTheEarlierData) {
    const auto document = NewObject<DocumentItem>();
    document->data(QStringLiteral("accepted"));
    // The string is kept because DocumentItem refuses non-string values.
    document->data(Variant(42));
    EXPECT_EQ(document->data().toString(), QStringLiteral("accepted"));

    const auto plain = NewObject<PlainItem>();
    // The base class accepts any value, so the integer is kept.
    plain->data(Variant(42));
    EXPECT_EQ(plain->data().toInt32(), 42);
}

TEST_F(BaseArchiveItemTest, CopyTakesOverThePreviewOfAnItemOfTheSameKindOnly) {
    const auto source = NewObject<PlainItem>();
    source->setIdentifier(QStringLiteral("kind"));
    source->data(QStringLiteral("source data"));
    source->load(Variant(makePackage(QStringLiteral("Source.dar"))));
    auto picture = std::make_shared<Picture>(filledImage(6, 4, Qt::red));
    auto mask = std::make_shared<Picture>(filledImage(6, 4, Qt::black));
    mask->image().setPixelColor(1, 1, Qt::white);
    // The mask is black except for one white pixel at (1, 1), so copied mask pixels can be told
    // apart.
    picture->setMask(mask);
    source->preview(picture);

    const auto stranger = NewObject<PlainItem>();
    stranger->setIdentifier(QStringLiteral("other kind"));
    // A source of another kind, or a null source, gives no preview.
    stranger->copy(source);
    stranger->copy(nullptr);
    EXPECT_EQ(stranger->preview(), nullptr);

    const auto target = NewObject<PlainItem>();
    target->setIdentifier(QStringLiteral("kind"));
    const QString targetUid = target->uid();
    target->copy(source);

    const PicturePtr copied = target->preview();
    ASSERT_NE(copied, nullptr);
    // A deep copy: the picture and its mask are new objects whose pixels match the source's.
    EXPECT_NE(copied, picture);
    EXPECT_EQ(copied->width(), 6);
    EXPECT_EQ(copied->height(), 4);
    EXPECT_EQ(copied->image().pixelColor(2, 2), QColor(Qt::red));
    ASSERT_NE(copied->mask(), nullptr);
    EXPECT_NE(copied->mask(), mask);
    EXPECT_EQ(copied->mask()->image().pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(copied->mask()->image().pixelColor(2, 2), QColor(Qt::black));
    // Only the preview is taken over.
    EXPECT_TRUE(target->data().isNil());
    EXPECT_EQ(target->file(), nullptr);
    EXPECT_EQ(target->uid(), targetUid);
    // The source keeps its own picture object.
    EXPECT_EQ(source->preview(), picture);

    // A source of the same kind without a preview leaves the item's own preview.
    const auto blank = NewObject<PlainItem>();
    blank->setIdentifier(QStringLiteral("kind"));
    target->copy(blank);
    EXPECT_EQ(target->preview(), copied);
}

TEST_F(BaseArchiveItemTest, CopyOfAPreviewWithoutMaskGivesNoMaskAndLeavesTheSourceAlone) {
    const auto source = NewObject<PlainItem>();
    const auto target = NewObject<PlainItem>();
    source->preview(std::make_shared<Picture>(filledImage(3, 3, Qt::yellow)));

    target->copy(source);

    ASSERT_NE(target->preview(), nullptr);
    // A preview without a mask copies as one without a mask.
    EXPECT_EQ(target->preview()->mask(), nullptr);
    EXPECT_EQ(source->preview()->mask(), nullptr);
}

TEST_F(BaseArchiveItemTest, ExportRunsOnlyForAnOfferedTypeWithAFile) {
    const auto base = NewObject<PlainItem>();
    // The base class offers no export types, so any export fails with -50.
    base->export_(QStringLiteral("txt"), at(QStringLiteral("out.txt")));
    EXPECT_EQ(base->error(), -50);

    const struct {
        const char* type;
        bool withFile;
        std::int32_t error;
        std::size_t exports;
    } cases[] = {
        {"txt", true, 0, 1},
        {"txt", false, -50, 0},
        {"pdf", true, -50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto item = NewObject<ExportingItem>();
        // Without a file even the offered type fails with -50 and reaches no export.
        item->export_(QString::fromUtf8(c.type), c.withFile ? at(QStringLiteral("out.txt")) : nullptr);
        EXPECT_EQ(item->error(), c.error);
        EXPECT_EQ(item->exports.size(), c.exports);
    }
    // Export failures set the error but show no dialog.
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(BaseArchiveItemTest, TheOwnerIsReferredToWithoutBeingKeptAlive) {
    const auto item = NewObject<PlainItem>();
    auto owner = std::make_shared<Owner>();

    // Stored without ownership, as the reset below shows.
    item->owner(owner);
    EXPECT_EQ(item->owner(), owner);

    owner.reset();
    // Once the last shared pointer is released, owner() returns null.
    EXPECT_EQ(item->owner(), nullptr);
}

} // namespace
