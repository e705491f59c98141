/*
 * Tests ZRKMacIcon against a recording fake of the icon services, installed as the current
 * services before each test and removed after it, so every lookup, release, retain count and plot
 * the icon makes can be read back. The tests check which lookup each setter asks for (a file, an
 * icon file, or a creator and type), that replaced and destroyed icons give their reference back,
 * how Draw turns its arguments into a plot rectangle, and when the picture is rendered again. The
 * last test runs without the fixture, on the real services.
 */
#include "macsys/cf/ZRKMacIcon.h"
#include "macsys/FileTree.h"
#include "macsys/RecordingIconServices.h"
#include "macsys/ZRK_LibMacFile.h"

#include <QPainter>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <tuple>

namespace {

// The protected reference handling, opened up.
class OpenIcon : public ZRKMacIcon {
public:
    using ZRKMacIcon::Release;
    using ZRKMacIcon::Retain;
};

// Installs a fresh RecordingIconServices per test, so lookups, releases and plots start empty, and
// gives the tests a FileTree for real files and folders.
class MacIcon : public ::testing::Test {
protected:
    void SetUp() override {
        // This must happen before any NewObject call, because constructing an icon from codes
        // already asks the current services for an icon.
        services = std::make_shared<RecordingIconServices>();
        IconServices::setCurrent(services);
    }
    // Removes the fake, so it does not outlive the test that recorded into it.
    void TearDown() override { IconServices::setCurrent(nullptr); }

    QString path(const std::string& relative) const {
        return QString::fromStdString(tree.path(relative).string());
    }
    // A reference that the test itself holds.
    std::int32_t ownIcon() {
        // The reference comes from the fake directly; its retain count is 1, the value the test
        // expects again once the icon is gone.
        std::int32_t ref = 0;
        services->getIconRef("test", "TEST", ref);
        // Forgets this lookup, so the tests only see the lookups the icon makes itself.
        services->lookups.clear();
        return ref;
    }
    // Converting to PicturePtr is what renders; the tests count these renderings through
    // services->plots.
    static PicturePtr picture(ZRKMacIcon& icon) { return static_cast<PicturePtr>(icon); }

    std::shared_ptr<RecordingIconServices> services;
    FileTree tree;
};

} // namespace

TEST_F(MacIcon, ANewObjectHoldsNoIconAndGivesNoPicture) {
    const auto icon = NewObject<ZRKMacIcon>();
    EXPECT_EQ(icon->size(), 32);
    EXPECT_EQ(icon->background(), -2);
    EXPECT_EQ(icon->alignment(), 0);
    EXPECT_EQ(icon->transform(), 0);
    EXPECT_FALSE(icon->isValid());
    // The int32 conversion yields the icon reference; 0 means none is held.
    EXPECT_EQ(static_cast<std::int32_t>(*icon), 0);
    EXPECT_FALSE(picture(*icon));
    EXPECT_EQ(icon->error(), 0);
}

TEST_F(MacIcon, SetFromFileAsksForTheItemItselfOrForTheGenericDocument) {
    tree.file("gone.txt");
    const FolderItemPtr gone = tree.item("gone.txt");
    // The item object remains but its file is gone, which leads to the same generic lookup as a
    // null item.
    std::filesystem::remove(gone->path());
    tree.folder("folder");
    tree.file("notes.txt");

    struct Case {
        const char* name;
        FolderItemPtr item;
        QString lookup;
    };
    const Case cases[] = {
        {"nil", nullptr, "type macs ????"},
        {"deleted file", gone, "type macs ????"},
        {"folder", tree.item("folder"), "file " + path("folder")},
        {"file", tree.item("notes.txt"), "file " + path("notes.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the check sees the single lookup made by this setFromFile.
        services->lookups.clear();
        const auto icon = NewObject<ZRKMacIcon>();
        icon->setFromFile(c.item);
        EXPECT_EQ(services->lookups, std::vector<QString>{c.lookup});
        EXPECT_TRUE(icon->isValid());
        EXPECT_EQ(icon->error(), 0);
    }

    // A failing lookup leaves no icon and reports the services' code through error().
    services->lookupStatus = ZRK_LibMacFile::kAccessDenied;
    const auto icon = NewObject<ZRKMacIcon>();
    icon->setFromFile(tree.item("notes.txt"));
    EXPECT_FALSE(icon->isValid());
    EXPECT_EQ(icon->error(), ZRK_LibMacFile::kAccessDenied);
}

TEST_F(MacIcon, SetFromIcnsFileFallsBackToTheIconOfWhatTheItemIs) {
    tree.file("notes.txt");
    tree.folder("folder");
    struct Case {
        const char* name;
        FolderItemPtr item;
        std::int32_t iconFileStatus;
        std::vector<QString> lookups;
    };
    const Case cases[] = {
        {"icon file", tree.item("notes.txt"), 0, {"icon file " + path("notes.txt")}},
        {"no icon in a file",
         tree.item("notes.txt"),
         IconServices::kNoSuchIcon,
         {"icon file " + path("notes.txt"), "type macs ????"}},
        {"folder",
         tree.item("folder"),
         IconServices::kNoSuchIcon,
         {"icon file " + path("folder"), "type macs fldr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->lookups.clear();
        // 0 lets the icon-file lookup succeed; kNoSuchIcon forces the second lookup.
        services->iconFileStatus = c.iconFileStatus;
        const auto icon = NewObject<ZRKMacIcon>();
        icon->setFromIcnsFile(c.item);
        EXPECT_EQ(services->lookups, c.lookups);
        EXPECT_TRUE(icon->isValid());
        // The code reflects the last lookup, the fallback's where there was one.
        EXPECT_EQ(icon->error(), 0);
    }

    // Without an item or a reference to it nothing is asked and no icon is left.
    const auto icon = NewObject<ZRKMacIcon>("", "");
    // Drops the lookup made by the two-code constructor, so the check at the end covers only the
    // setFromIcnsFile calls.
    services->lookups.clear();
    // A null item and an item whose file does not exist; the icon held from construction is gone
    // after the first call.
    for (const FolderItemPtr& item : {FolderItemPtr(), tree.item("missing.icns")}) {
        icon->setFromIcnsFile(item);
        EXPECT_FALSE(icon->isValid());
    }
    EXPECT_TRUE(services->lookups.empty());
}

TEST_F(MacIcon, CodesThatAreNotFourCharactersLongAreReplaced) {
    const std::tuple<QString, QString, QString> cases[] = {
        {"", "", "type macs ????"},          {"", "fldr", "type macs fldr"},
        {"abcde", "TEXT", "type macs TEXT"}, {"abcd", "TXT", "type abcd ????"},
        {"hook", "APPL", "type hook APPL"},
    };
    for (const auto& [creator, type, lookup] : cases) {
        services->lookups.clear();
        const auto icon = NewObject<ZRKMacIcon>(creator, type);
        EXPECT_EQ(services->lookups, std::vector<QString>{lookup});
        EXPECT_TRUE(icon->isValid());
    }

    // A failed lookup at construction leaves reference 0 and the services' code in error().
    services->lookupStatus = IconServices::kNoSuchIcon;
    const auto icon = NewObject<ZRKMacIcon>("", "");
    EXPECT_FALSE(icon->isValid());
    EXPECT_EQ(static_cast<std::int32_t>(*icon), 0);
    EXPECT_EQ(icon->error(), IconServices::kNoSuchIcon);
}

TEST_F(MacIcon, EachNewIconGivesBackTheOneBefore) {
    const auto icon = NewObject<ZRKMacIcon>("", "");
    const auto first = static_cast<std::int32_t>(*icon);
    // Setting a new icon releases the previous reference exactly once, and the fake then no longer
    // knows it.
    icon->setFromTypeCreator("", "fldr");
    EXPECT_EQ(services->releases, std::vector<std::int32_t>{first});
    EXPECT_FALSE(services->isValidIconRef(first));
    const auto second = static_cast<std::int32_t>(*icon);
    EXPECT_EQ(services->description(second), "type macs fldr");
    // Destructor gives back the reference that is held at that point.
    icon->Destructor();
    EXPECT_FALSE(services->isValidIconRef(second));
}

TEST_F(MacIcon, AReferenceFromOutsideIsCountedOnceMoreAndGivenBackOnce) {
    const std::int32_t mine = ownIcon();
    {
        const auto icon = NewObject<ZRKMacIcon>(mine);
        EXPECT_TRUE(icon->isValid());
        EXPECT_EQ(static_cast<std::int32_t>(*icon), mine);
        // 2 is the test's own count plus the one the icon takes.
        EXPECT_EQ(services->retainCount(mine), 2);
    }
    // Dropping the icon at the end of the scope gives its count back exactly once.
    EXPECT_EQ(services->retainCount(mine), 1);

    const auto icon = NewObject<OpenIcon>();
    icon->Retain(mine);
    EXPECT_EQ(services->retainCount(mine), 2);
    // A reference below 1 gives back the icon held and leaves none.
    icon->Retain(0);
    EXPECT_EQ(services->retainCount(mine), 1);
    EXPECT_FALSE(icon->isValid());
    // Retain(0) reports kParamErr rather than the services' invalid-reference code.
    EXPECT_EQ(icon->error(), ZRK_LibMacFile::kParamErr);
    // A reference the services do not know is refused with their code.
    icon->Retain(mine + 100);
    EXPECT_FALSE(icon->isValid());
    EXPECT_EQ(icon->error(), IconServices::kInvalidIconRef);
}

TEST_F(MacIcon, ReleasingNothingChangesNothingTheErrorCodeIncluded) {
    // Construction fails with this code, so the icon holds nothing before Release is called.
    services->lookupStatus = -43;
    const auto icon = NewObject<OpenIcon>("", "");
    ASSERT_EQ(icon->error(), -43);
    icon->Release();
    // defaultStatus on an icon that holds nothing leaves the error code as it is, and nothing is
    // released.
    icon->defaultStatus();
    EXPECT_EQ(icon->error(), -43);
    EXPECT_TRUE(services->releases.empty());
}

TEST_F(MacIcon, DrawPlotsIntoARectangleOneLessThanTheSize) {
    const auto icon = NewObject<ZRKMacIcon>("", "");
    icon->alignment(5);
    icon->transform(1);
    QImage image(64, 64, QImage::Format_ARGB32);
    QPainter painter(&image);
    // With x=10, y=20 and the default size 32, the rectangle reads top 20, left 10, bottom
    // 20+32-1=51, right 10+32-1=41.
    icon->Draw(&painter, 10, 20);
    // With x=1, y=2, width 10 and height 5 this gives top 2, left 1, bottom 2+5-1=6, right
    // 1+10-1=10.
    icon->Draw(&painter, 1, 2, 10, 5);
    // A null painter plots nothing, so only two plots are recorded.
    icon->Draw(nullptr, 10, 20);
    ASSERT_EQ(services->plots.size(), 2u);
    EXPECT_EQ(services->plots[0].rect, (IconServices::Rect{20, 10, 51, 41}));
    EXPECT_EQ(services->plots[1].rect, (IconServices::Rect{2, 1, 6, 10}));
    EXPECT_EQ(services->plots[0].alignment, 5);
    EXPECT_EQ(services->plots[0].transform, 1);
    EXPECT_EQ(services->plots[0].ref, static_cast<std::int32_t>(*icon));

    // A failing plot leaves its code in error().
    services->plotStatus = -2580;
    icon->Draw(&painter, 0, 0);
    EXPECT_EQ(icon->error(), -2580);

    // Without an icon nothing is plotted.
    icon->defaultStatus();
    icon->Draw(&painter, 0, 0);
    // Three is the two plots from before plus the failing one; the draw after defaultStatus adds
    // none.
    EXPECT_EQ(services->plots.size(), 3u);
}

TEST_F(MacIcon, ThePictureIsTheIconOnItsBackground) {
    const auto icon = NewObject<ZRKMacIcon>("", "");
    const PicturePtr white = picture(*icon);
    ASSERT_TRUE(white);
    EXPECT_EQ(white->width(), 32);
    EXPECT_EQ(white->height(), 32);
    EXPECT_EQ(white->depth(), 32);
    // The fake plots black; the default background -2 shows as white.
    EXPECT_EQ(white->image().pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(white->image().pixelColor(30, 30), QColor(Qt::black));
    // Plotting stops one short of the size: the last row and column show the background.
    EXPECT_EQ(white->image().pixelColor(31, 31), QColor(Qt::white));
    EXPECT_EQ(white->image().pixelColor(31, 0), QColor(Qt::white));

    icon->background(1);
    // Background 1 shows as the fake's otherBrushColor in the corner that the plot leaves
    // uncovered.
    EXPECT_EQ(picture(*icon)->image().pixelColor(31, 31), services->otherBrushColor);
}

TEST_F(MacIcon, ThePictureIsKeptUntilASettingChanges) {
    const auto icon = NewObject<ZRKMacIcon>("", "");
    const PicturePtr first = picture(*icon);
    EXPECT_EQ(picture(*icon), first);
    // Two conversions but one plot: the second returns the kept picture.
    EXPECT_EQ(services->plots.size(), 1u);

    // Setting a value it already has keeps the picture.
    icon->size(32);
    icon->alignment(0);
    icon->transform(0);
    icon->background(-2);
    EXPECT_EQ(picture(*icon), first);

    // Each change differs from the value currently held, so each one must make the next conversion
    // render again.
    const std::function<void(ZRKMacIcon&)> changes[] = {
        [](ZRKMacIcon& i) { i.size(48); },
        [](ZRKMacIcon& i) { i.alignment(3); },
        [](ZRKMacIcon& i) { i.transform(1); },
        [](ZRKMacIcon& i) { i.background(-1); },
        [](ZRKMacIcon& i) { i.setFromTypeCreator("", "fldr"); },
    };
    PicturePtr previous = first;
    for (const auto& change : changes) {
        change(*icon);
        const PicturePtr next = picture(*icon);
        ASSERT_TRUE(next);
        EXPECT_NE(next, previous);
        previous = next;
    }
    EXPECT_EQ(previous->width(), 48);
    // A drop never renders anew by itself: one rendering per conversion after a change.
    EXPECT_EQ(services->plots.size(), 1u + std::size(changes));
}

TEST_F(MacIcon, AFailedRenderingStillGivesThePictureWithItsBackground) {
    const auto icon = NewObject<ZRKMacIcon>("", "");
    // The plot throws; the conversion still has to return a picture.
    services->plotThrows = true;
    PicturePtr result;
    EXPECT_NO_THROW(result = picture(*icon));
    ASSERT_TRUE(result);
    // Only the background was painted.
    EXPECT_EQ(result->image().pixelColor(10, 10), QColor(Qt::white));
}

TEST(MacIconOnTheDesktop, TheIconOfAChosenFileBecomesAPicture) {
    // The road of the action setup window, on the real icon services.
    FileTree tree;
    tree.folder("folder");
    tree.file("notes.txt", "hello");
    // A folder, a file and a null item, which falls back to the generic document icon.
    for (const FolderItemPtr& item : {tree.item("folder"), tree.item("notes.txt"), FolderItemPtr()}) {
        const auto icon = NewObject<ZRKMacIcon>();
        icon->setFromFile(item);
        icon->size(48);
        const auto result = static_cast<PicturePtr>(*icon);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->width(), 48);
        const QImage& image = result->image();
        bool drawn = false;
        // The scan stops at the first non-white pixel, which is enough to show that the icon was
        // drawn.
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = image.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_TRUE(drawn);
    }
}
