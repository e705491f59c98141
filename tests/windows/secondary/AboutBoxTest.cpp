/*
 * Tests the About window and the Credits window it opens: the clickable area on the splash canvas
 * and its pointer, opening the home page through the URL opener when the network is up, the
 * version line and notice, single instances of both windows, and an empty Credits window when the
 * bundle has no credits document. SetUp installs a recording URL opener so opened addresses can be
 * inspected. TearDown closes any visible About or Credits window, flushes deferred deletions, and
 * restores the opener and a disconnected network. Windows are found by object name among visible
 * top-level widgets, so a hidden window counts as closed.
 */
#include "windows/secondary/AboutBox.h"
#include "SecondaryWindowFixture.h"
#include "gui/Canvas.h"
#include "gui/EditField.h"
#include "gui/PushButton.h"
#include "platform/NetworkStatus.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/StaticText.h"
#include "platform/UrlOpener.h"
#include "windows/secondary/CreditsWindow.h"

#include <QPointer>

namespace {

// The build's bundle without its credits document.
class BundleWithoutCredits final : public ZRKAppBundle {
public:
    FolderItemPtr getCFBundleResource(const QString& name, const QString& type,
                                      const QString& subfolder) override {
        // Only the Credits lookup returns null; every other resource comes from the base bundle,
        // so the rest of the app opens as usual.
        if (name == QLatin1String("Credits"))
            return nullptr;
        return ZRKAppBundle::getCFBundleResource(name, type, subfolder);
    }
};

QList<QWidget*> openWindowsNamed(const QString& name) {
    QList<QWidget*> found;
    // Only visible windows are collected, so a closed window waiting for deletion is not counted.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            found << widget;
    return found;
}

} // namespace

class AboutBoxTest : public SecondaryWindowFixture {
protected:
    void SetUp() override {
        SecondaryWindowFixture::SetUp();
        UrlOpener::setCurrent(browser);
    }
    void TearDown() override {
        for (QWidget* window : openWindowsNamed("CreditsWindow") + openWindowsNamed("AboutBox"))
            window->close();
        // Flushing deferred deletions destroys the closed windows before the next test shows its
        // own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UrlOpener::setCurrent(std::make_shared<RecordingUrlOpener>());
        NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(false));
        SecondaryWindowFixture::TearDown();
    }

    // The About window as the About menu item shows it.
    static AboutBox& showAbout() {
        // The same instance is returned while one exists, as
        // OneAboutAndOneCreditsWindowWhateverTheClicks checks.
        AboutBox* about = AboutBox::instance();
        about->Show();
        return *about;
    }
    static void closeAll() {
        for (QWidget* window : openWindowsNamed("CreditsWindow") + openWindowsNamed("AboutBox"))
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename T> static T* control(QWidget& window, const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static Canvas* splash(AboutBox& about) { return control<Canvas>(about, "Canvas1"); }

    std::shared_ptr<RecordingUrlOpener> browser = std::make_shared<RecordingUrlOpener>();
};

// The hot spot covers x 338 to 479 and y 5 to 33, both inclusive. Each edge case is one step
// inside or outside: x 337 and 480 and y 4 and 34 fall outside, and so does (-1, -1).
TEST_F(AboutBoxTest, TheHotSpotIncludesItsLeftAndTopEdgesOnly) {
    struct Case {
        int x;
        int y;
        bool over;
    };
    AboutBox& about = showAbout();
    for (const Case c :
         {Case{338, 5, true}, Case{479, 33, true}, Case{400, 20, true}, Case{337, 5, false},
          Case{480, 20, false}, Case{400, 34, false}, Case{400, 4, false}, Case{-1, -1, false}}) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.x).arg(c.y).toStdString());
        EXPECT_EQ(about.overHotSpot(c.x, c.y), c.over);
    }
}

TEST_F(AboutBoxTest, ThePointerBecomesAFingerOverTheHotSpotOnly) {
    AboutBox& about = showAbout();
    Canvas* canvas = splash(about);
    // The moves go in and out across the edges, including the left edge at x 338 and just past the
    // right edge at x 480.
    QTest::mouseMove(canvas, QPoint(400, 20));
    EXPECT_EQ(canvas->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(canvas, QPoint(100, 100));
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(canvas, QPoint(338, 5));
    EXPECT_EQ(canvas->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(canvas, QPoint(480, 5));
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);
}

// Only a click on the hot spot with the network up opens the page. Without a network the same
// click shows one message instead, and a click elsewhere does nothing. The About window stays open
// in every case.
TEST_F(AboutBoxTest, AClickOnTheHotSpotOpensTheHomePageWhenConnected) {
    struct Case {
        const char* what;
        QPoint at;
        bool connected;
        bool opened;
        bool noNetworkMessage;
    };
    const Case cases[] = {
        {"hot spot, connected", {400, 20}, true, true, false},
        {"hot spot, no network", {400, 20}, false, false, true},
        {"elsewhere, connected", {200, 100}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        browser->urls.clear();
        // Cleared for each case so the counts cover one click; showAbout keeps returning the same
        // window across cases.
        dialogs().clear();
        NetworkStatus::setCurrent(std::make_shared<FixedNetworkStatus>(c.connected));
        AboutBox& about = showAbout();
        QTest::mouseClick(splash(about), Qt::LeftButton, {}, c.at);
        ASSERT_EQ(browser->urls.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(browser->urls[0].host(), "www.tarvex.org");
        }
        EXPECT_EQ(dialogs().messages.size(), c.noNetworkMessage ? 1u : 0u);
        if (c.noNetworkMessage) {
            EXPECT_EQ(dialogs().messages[0].message, "No network connection");
        }
        EXPECT_TRUE(about.isVisible());
    }
}

// The build number is padded to at least three digits: 7 gives 007, 0 gives 000, and 1234 keeps
// all four.
TEST_F(AboutBoxTest, ShowsTheVersionTheNoticeAndItsCaptions) {
    struct Case {
        int nonRelease;
        const char* line;
    };
    for (const Case c : {Case{7, "Version 1.2.3 (build 007)"}, Case{1234, "Version 1.2.3 (build 1234)"},
                         Case{0, "Version 1.2.3 (build 000)"}}) {
        SCOPED_TRACE(c.line);
        app->setVersion(1, 2, 3, c.nonRelease);
        AboutBox& about = showAbout();
        EXPECT_EQ(control<StaticText>(about, "StaticVersion")->text(), c.line);
        // Closed for each case, so the next show builds the window with the new version.
        closeAll();
    }
    AboutBox& about = showAbout();
    EXPECT_EQ(about.Title(), "Tarvex Timer");
    EXPECT_EQ(control<StaticText>(about, "StaticText3")->text(),
              app->getCFBundleResourceAsString("AboutNotice", "txt", QString()));
    // Without this check, the equality above would also pass when both texts are empty.
    EXPECT_FALSE(control<StaticText>(about, "StaticText3")->text().isEmpty());
    EXPECT_EQ(control<PushButton>(about, "CreditsBTN")->Caption(), "Credits...");
    EXPECT_EQ(control<PushButton>(about, "OKButton")->Caption(), "OK");
    ASSERT_NE(splash(about)->backdrop(), nullptr);
    // OK (also by Return) closes the window.
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_TRUE(openWindowsNamed("AboutBox").isEmpty());
}

// Two Credits clicks still leave a single Credits window, and closing Credits leaves About open.
TEST_F(AboutBoxTest, OneAboutAndOneCreditsWindowWhateverTheClicks) {
    AboutBox& about = showAbout();
    EXPECT_EQ(&showAbout(), &about);
    click(control<PushButton>(about, "CreditsBTN"));
    click(control<PushButton>(about, "CreditsBTN"));
    const QList<QWidget*> credits = openWindowsNamed("CreditsWindow");
    ASSERT_EQ(credits.size(), 1);
    EXPECT_EQ(credits[0]->windowTitle(), "Credits");
    EditField* field = control<EditField>(*credits[0], "EditField1");
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_TRUE(field->text().startsWith("Tarvex Timer")) << field->text().toStdString();
    // The credits are styled: the title is bold.
    field->setSelStart(0);
    field->setSelLength(5);
    EXPECT_TRUE(field->selBold());

    click(control<PushButton>(*credits[0], "BtnOk"));
    EXPECT_TRUE(openWindowsNamed("CreditsWindow").isEmpty());
    EXPECT_EQ(openWindowsNamed("AboutBox").size(), 1);
    click(control<PushButton>(about, "OKButton"));
    EXPECT_TRUE(openWindowsNamed("AboutBox").isEmpty());
}

// Replaces the app with one whose bundle has no Credits resource, opens it and shows Credits
// directly. The window still opens, with empty text.
TEST_F(AboutBoxTest, CreditsOpenEmptyWithoutTheDocument) {
    app.reset();
    app = std::make_unique<BundleWithoutCredits>();
    app->open();
    CreditsWindow* credits = CreditsWindow::instance();
    credits->Show();
    EXPECT_TRUE(credits->isVisible());
    EXPECT_TRUE(control<EditField>(*credits, "EditField1")->text().isEmpty());
}
