/*
 * Tests `StaticText`, a `QWidget` label. Its `Open` signal fires once per widget, on the first
 * call to `open()` or on first showing, whichever comes first. Its text is always plain. A
 * `StaticTextReceiver` taken from it becomes null once the label is destroyed. An exception thrown
 * by `Event_Open` during `show()` goes to the current `UnhandledExceptionHandler` instead of
 * leaving `show()`.
 */
#include "platform/StaticText.h"

#include "platform/RuntimeException.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(StaticTextTest, OpenIsRaisedOnceWhenOpenedOrFirstShown) {
    StaticText opened;
    int opens = 0;
    QObject::connect(&opened, &StaticText::Open, [&] { ++opens; });
    EXPECT_FALSE(opened.isOpen());
    // A second `open()`, and a `show()` after `open()`, must not raise `Open` again.
    opened.open();
    opened.open();
    opened.show();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(opened.isOpen());

    StaticText shown;
    int shownOpens = 0;
    QObject::connect(&shown, &StaticText::Open, [&] { ++shownOpens; });
    shown.show();
    // Hiding and showing again does not count as another first show.
    shown.hide();
    shown.show();
    EXPECT_EQ(shownOpens, 1);
}

TEST(StaticTextTest, TextIsPlain) {
    StaticText label;
    // Both the markup and the lone '<' must come back exactly as given.
    label.setText("<b>5 < 6</b>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), "<b>5 < 6</b>");
}

TEST(StaticTextTest, ReceiverBecomesNilWhenItsLabelIsDestroyed) {
    auto label = std::make_unique<StaticText>();
    StaticTextReceiver receiver = label.get();
    EXPECT_FALSE(receiver.isNull());
    // The label is destroyed while the receiver still exists.
    label.reset();
    EXPECT_TRUE(receiver.isNull());
}

class FailingOpen : public StaticText {
protected:
    void Event_Open() override { throw RuntimeException("cannot open", 42); }
};

class RecordingHandler : public UnhandledExceptionHandler {
public:
    void handleException(std::int32_t code, const QString& message) override {
        // Stores "code:message" so one string comparison checks both parts.
        handled.append(QString::number(code) + ":" + message);
    }
    QStringList handled;
};

TEST(StaticTextTest, FailureWhileOpeningOnShowStaysInsideTheEventLoop) {
    auto handler = std::make_shared<RecordingHandler>();
    // The fake handler is installed before `show()`, since the failure only reaches whatever
    // handler is current when it happens.
    UnhandledExceptionHandler::setCurrent(handler);
    FailingOpen label;
    EXPECT_NO_THROW(label.show());
    // Restores the default handler for later tests. The `shared_ptr` still keeps the recording
    // alive for the check below.
    UnhandledExceptionHandler::setCurrent(nullptr);
    EXPECT_EQ(handler->handled, QStringList{"42:cannot open"});
}

} // namespace
