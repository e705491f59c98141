#include "frameworks/updatecheck/UpdateResultWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using UpdateCheck::CheckOutcome;
using UpdateCheck::UpdateResultWindow;

namespace {

// Every line of the message is inside the window, and the buttons below it.
void expectWholeMessage(const UpdateResultWindow& window) {
    const auto* const message = window.findChild<QLabel*>(QStringLiteral("message"));
    ASSERT_NE(message, nullptr);
    EXPECT_GE(message->height(), message->heightForWidth(message->width()))
        << message->text().toStdString() << " in " << message->width() << " × " << message->height();
    EXPECT_TRUE(window.rect().contains(message->geometry()));
    const auto* const close = window.findChild<QPushButton*>(QStringLiteral("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(window.rect().contains(close->geometry()));
    EXPECT_GE(close->y(), message->geometry().bottom());
}

} // namespace

// The window first comes up with the one-line "Checking…" text; the outcome that follows may take
// several lines, and each one must be readable.
TEST(UpdateResultWindowTest, TheWindowGrowsToShowEveryLineOfTheOutcome) {
    const QString longReason = QStringLiteral(
        "Host www.tarvex.org not found: the name server did not answer, and the network may be down or a "
        "proxy may refuse the connection; try again later or check the network settings.");
    const std::vector<std::pair<const char*, CheckOutcome>> outcomes = {
        {"failed", {false, QStringLiteral("Host www.tarvex.org not found"), {}, {}, false}},
        {"failed at length", {false, longReason, {}, {}, false}},
        {"newer",
         {true, {}, QStringLiteral("6.5.1"), QUrl(QStringLiteral("https://www.tarvex.org/timer")), true}},
        {"up to date", {true, {}, QStringLiteral("6.4.0"), {}, false}},
    };
    for (const auto& [name, outcome] : outcomes) {
        SCOPED_TRACE(name);
        UpdateResultWindow window(QStringLiteral("Tarvex Timer"), QStringLiteral("6.4.0"));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.showChecking();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QSize first = window.size();
        expectWholeMessage(window);

        window.showOutcome(outcome);
        QApplication::processEvents();
        expectWholeMessage(window);
        // The size of the first text is the least it keeps.
        EXPECT_GE(window.width(), first.width());
        EXPECT_GE(window.height(), first.height());

        // A check made again in the same window starts from the size the outcome left.
        const QSize outcomeSize = window.size();
        window.showChecking();
        window.showOutcome(outcome);
        QApplication::processEvents();
        EXPECT_EQ(window.size(), outcomeSize);
        expectWholeMessage(window);
    }
}

// The window opens over the window the user asked from, wholly on the screen; without one, in the
// middle of the main screen.
TEST(UpdateResultWindowTest, ItOpensOverTheWindowTheUserAskedFrom) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        QRect asker; // empty: none
    };
    const Case cases[] = {{"in the middle", QRect(100, 80, 500, 400)}, {"none", QRect()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget asker;
        if (!c.asker.isEmpty()) {
            asker.setGeometry(c.asker);
            asker.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&asker));
        }
        UpdateResultWindow window(QStringLiteral("Tarvex Timer"), QStringLiteral("6.4.0"));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.showChecking();
        window.placeOver(c.asker.isEmpty() ? nullptr : &asker);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QPoint centre = c.asker.isEmpty() ? area.center() : asker.frameGeometry().center();
        // Before it shows, its frame is taken to be the asker's (none without one).
        EXPECT_LE((window.frameGeometry().center() - centre).manhattanLength(), c.asker.isEmpty() ? 4 : 1);
        EXPECT_TRUE(area.contains(window.frameGeometry()));
    }
    // An asker at the screen's corner: the window stays on the screen, as near it as it can.
    QWidget corner;
    corner.setGeometry(area.right() - 60, area.bottom() - 40, 50, 30);
    corner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&corner));
    UpdateResultWindow window(QStringLiteral("Tarvex Timer"), QStringLiteral("6.4.0"));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.showChecking();
    window.placeOver(&corner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    EXPECT_EQ(window.frameGeometry().bottomRight(), area.bottomRight());
    EXPECT_GE(window.frameGeometry().intersected(corner.frameGeometry()).width(), 1) << "it covers the asker";
}

// Without a web browser the button would do nothing the user can see: the window names the address
// instead, once however often it is clicked, and keeps every line readable.
TEST(UpdateResultWindowTest, WithoutABrowserTheWindowNamesTheAddress) {
    const QUrl page(QStringLiteral("https://www.tarvex.org/timer"));
    for (const bool browser : {false, true}) {
        SCOPED_TRACE(browser ? "a browser opens the page" : "no browser");
        std::vector<QUrl> asked;
        UpdateResultWindow::setPageOpener([&](const QUrl& url) {
            asked.push_back(url);
            return browser;
        });
        UpdateResultWindow window(QStringLiteral("Tarvex Timer"), QStringLiteral("6.4.0"));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.showOutcome({true, {}, QStringLiteral("6.5.1"), page, true});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto* const message = window.findChild<QLabel*>(QStringLiteral("message"));
        ASSERT_NE(message, nullptr);
        const QString before = message->text();
        auto* const open = window.findChild<QPushButton*>(QStringLiteral("openWebPage"));
        ASSERT_NE(open, nullptr);
        QTest::mouseClick(open, Qt::LeftButton);
        QTest::mouseClick(open, Qt::LeftButton);
        EXPECT_EQ(asked, (std::vector<QUrl>{page, page}));
        if (browser) {
            EXPECT_EQ(message->text(), before);
        } else {
            EXPECT_TRUE(message->text().startsWith(before));
            EXPECT_EQ(message->text().count(
                          QStringLiteral("No web browser could open https://www.tarvex.org/timer")),
                      1)
                << message->text().toStdString();
        }
        QApplication::processEvents();
        expectWholeMessage(window);
    }
    UpdateResultWindow::setPageOpener(nullptr);
}
