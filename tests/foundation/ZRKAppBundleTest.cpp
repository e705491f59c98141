/*
 * Tests ZRKAppBundle against a TemporaryBundle that SetUp fills with string tables, a plist, a
 * localised and a plain note, a PNG and a readme. The tests check that open takes the bundle
 * reference and the error texts before raising the Open hook, and that Close still sees them. They
 * cover text and resource lookups before and after open, the bundle folders and identifier, and
 * error dialogs by code and by text. They also check current and require, which follow the live
 * application object.
 */
#include "TemporaryBundle.h"

#include "foundation/ZRKAppBundle.h"
#include "platform/ApplicationId.h"
#include "platform/RuntimeException.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// Records what the application object looks like when its Open and Close are raised.
class RecordingApp : public ZRKAppBundle {
public:
    bool bundleAtOpen = false;
    QString unknownAtOpen;
    QString textAtClose;
    bool stillHasBundleAtClose = false;

protected:
    // The hooks record what the object holds at the moment they run, so the test can check the
    // order inside open and close.
    void Open() override {
        bundleAtOpen = hasBundleRef();
        unknownAtOpen = getLocalizedStringErrorUnknown();
    }
    void Close() override {
        stillHasBundleAtClose = hasBundleRef();
        textAtClose = getCFBundleLocalizedString("actions", "Start", "");
    }
};

// The errors table holds the unknown-error text and a message pattern with "^0" twice. It also has
// an entry for 1000 and one for -108 whose text is its own number.
const QByteArray kErrors = R"x(/* errors */
"Unknown Error" = "Unbekannter Fehler";
"An error of type ^0 has occurred" = "Fehler ^0 (^0)";
"1000" = "Keine gültige Quelle";
"-108" = "-108";
)x";
} // namespace

class ZRKAppBundleTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        bundle.write("en.lproj/errors.strings", kErrors);
        bundle.write("en.lproj/actions.strings",
                     "\"Start\" = \"Los\";\n\"Reset\" = \"Zur\\u00fccksetzen\";\n");
        bundle.write("en.lproj/only.strings", "\"x\" = \"y\";\n");
        bundle.write("defaults.plist", "<plist/>");
        bundle.write("en.lproj/note.txt", "localised note");
        bundle.write("note.txt", "plain note");
        bundle.write("Pictures/icon.png", pngBytes());
        bundle.write("readme.txt", "text");
    }

    // Builds a real 4×4 PNG in memory, so the image lookup has a picture it can decode.
    static QByteArray pngBytes() {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // A fixture member, so it exists before SetUp writes into it and stays for the whole test.
    TemporaryBundle bundle;
};

TEST_F(ZRKAppBundleTest, OpenTakesTheBundleAndTheErrorTextsBeforeRaisingOpen) {
    RecordingApp app;
    EXPECT_FALSE(app.hasBundleRef());
    app.open();
    EXPECT_TRUE(app.bundleAtOpen);
    EXPECT_EQ(app.unknownAtOpen, "Unbekannter Fehler");
    app.close();
    // After close the reference stays set, so the quit work still reads the bundle.
    EXPECT_TRUE(app.stillHasBundleAtClose);
    EXPECT_EQ(app.textAtClose, "Los");
}

TEST_F(ZRKAppBundleTest, LocalizedTextLookups) {
    ZRKAppBundle app;
    app.open();
    struct Case {
        const char *table, *key, *fallback, *expected;
    };
    // A found key gives its text. A missing key, or a missing table, gives the fallback when one
    // is given and otherwise the key. An empty table or an empty key gives the fallback. For
    // example, ("actions", "Missing", "") gives "Missing" and ("actions", "Missing", "Given")
    // gives "Given".
    const Case cases[] = {
        {"actions", "Start", "", "Los"},         {"actions", "Reset", "", "Zur\u00fccksetzen"},
        {"actions", "Missing", "", "Missing"},   {"actions", "Missing", "Given", "Given"},
        {"no such table", "Start", "", "Start"}, {"", "Start", "dflt", "dflt"},
        {"actions", "", "dflt", "dflt"},         {"", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app.getCFBundleLocalizedString(c.table, c.key, c.fallback), QString::fromUtf8(c.expected))
            << c.table << "/" << c.key;
}

// Before open, string and resource lookups still read the bundle folder. The identifier, the
// bundle folders and the unknown-error text stay empty until open.
TEST_F(ZRKAppBundleTest, LookupsBeforeOpenReadTheTablesFromTheBundleFolder) {
    ZRKAppBundle app;
    ASSERT_FALSE(app.hasBundleRef());
    EXPECT_EQ(app.getCFBundleLocalizedString("actions", "Start", ""), "Los");
    EXPECT_EQ(app.getCFBundleLocalizedString("actions", "Reset", ""), "Zur\u00fccksetzen");
    EXPECT_EQ(app.getCFBundleLocalizedString("actions", "Missing", ""), "Missing");
    EXPECT_EQ(app.getCFBundleLocalizedString("nothing", "Start", ""), "Start");
    EXPECT_EQ(app.getCFBundleLocalizedString("", "Start", "d"), "d");
    EXPECT_TRUE(app.getCFBundleResource("readme", "txt", ""));
    EXPECT_EQ(app.getCFBundleResourceAsString("note", "txt", ""), "localised note");
    // Without an opened bundle there is no identifier nor bundle folders to tell.
    EXPECT_EQ(app.bundleIdentifier(), "");
    EXPECT_EQ(app.getBundleFolderResource(), nullptr);
    EXPECT_EQ(app.getBundleFolderFrameworks(), nullptr);
    EXPECT_EQ(app.getLocalizedStringErrorUnknown(), "");
}

TEST_F(ZRKAppBundleTest, BundleFoldersAndIdentifierOnceOpen) {
    ZRKAppBundle app;
    app.open();
    ASSERT_TRUE(app.getBundleFolderResource());
    EXPECT_EQ(*app.getBundleFolderResource(), *bundle.resources());
    ASSERT_TRUE(app.getBundleFolderFrameworks());
    EXPECT_EQ(*app.getBundleFolderFrameworks(), *bundle.folder()->child("Frameworks"));
    EXPECT_EQ(*app.getBundleFolderContents(), *bundle.folder());
    EXPECT_EQ(app.bundleIdentifier(), ApplicationId());
    EXPECT_EQ(app.eventTarget(), 0);
}

TEST_F(ZRKAppBundleTest, ResourcesByNameTypeAndSubfolder) {
    ZRKAppBundle app;
    app.open();
    // The name and the type are joined with a dot into the file name, here defaults.plist.
    const FolderItemPtr defaults = app.getCFBundleResource("defaults", "plist", "");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->name(), "defaults.plist");
    // The localised copy comes before the one directly in Resources.
    EXPECT_EQ(app.getCFBundleResourceAsString("note", "txt", ""), "localised note");
    EXPECT_EQ(app.getCFBundleResource("missing", "plist", ""), nullptr);
    const PicturePtr icon = app.getCFBundleResourceAsImage("icon", "png", "Pictures");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 4);
    // Missing or unreadable resources give nothing and raise nothing.
    EXPECT_EQ(app.getCFBundleResourceAsString("missing", "txt", ""), "");
    EXPECT_EQ(app.getCFBundleResourceAsImage("missing", "png", ""), nullptr);
    // A file that exists but is not an image or a sound gives nil, as a missing one does.
    EXPECT_EQ(app.getCFBundleResourceAsImage("readme", "txt", ""), nullptr);
    EXPECT_EQ(app.getCFBundleResourceAsSound("missing", "oga", ""), nullptr);
    EXPECT_EQ(app.getCFBundleResourceAsSound("readme", "txt", ""), nullptr);
}

TEST_F(ZRKAppBundleTest, ErrorDialogForACode) {
    ZRKAppBundle app;
    app.open();
    struct Case {
        int code;
        const char* explanation;
    };
    // The pattern holds "^0" twice: only the first is replaced.
    const Case cases[] = {
        {1000, "Keine gültige Quelle"},
        {-50, "Unbekannter Fehler"},  // no entry
        {-108, "Unbekannter Fehler"}, // an entry that is the number itself counts as none
    };
    for (const Case& c : cases) {
        dialogs().clear();
        app.displayLocalizedErrorMessage(c.code);
        ASSERT_EQ(dialogs().messages.size(), 1u);
        const auto& shown = dialogs().messages.front();
        EXPECT_EQ(shown.icon, DialogService::Stop);
        EXPECT_EQ(shown.message, QString("Fehler %1 (^0)").arg(c.code));
        EXPECT_EQ(shown.explanation, QString::fromUtf8(c.explanation));
    }
}

// Before open no error texts are loaded, yet the dialog is still shown, with both texts empty.
TEST_F(ZRKAppBundleTest, ErrorDialogBeforeOpenHasEmptyTexts) {
    ZRKAppBundle app;
    app.displayLocalizedErrorMessage(-50);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].message, "");
    EXPECT_EQ(dialogs().messages[0].explanation, "");
}

TEST_F(ZRKAppBundleTest, ErrorDialogWithTexts) {
    ZRKAppBundle app;
    app.displayLocalizedErrorMessage("Message", "Explanation");
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].message, "Message");
    EXPECT_EQ(dialogs().messages[0].explanation, "Explanation");
    EXPECT_EQ(dialogs().messages[0].icon, DialogService::Stop);
}

// current follows the life of the one application object, set by construction and cleared by
// destruction, and require raises NilObjectException while there is none.
TEST(ZRKAppBundleCurrent, RequireRaisesWithoutAnApplicationObject) {
    EXPECT_EQ(ZRKAppBundle::current(), nullptr);
    EXPECT_THROW(ZRKAppBundle::require(), NilObjectException);
    {
        ZRKAppBundle app;
        EXPECT_EQ(ZRKAppBundle::current(), &app);
        EXPECT_EQ(&ZRKAppBundle::require(), &app);
    }
    EXPECT_EQ(ZRKAppBundle::current(), nullptr);
}
