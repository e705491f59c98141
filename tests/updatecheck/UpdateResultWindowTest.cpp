#include "frameworks/updatecheck/UpdateResultWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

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
