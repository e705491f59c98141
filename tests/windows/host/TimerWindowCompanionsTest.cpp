#include "windows/host/TimerWindowCompanions.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class DefaultQuitAlertTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        TimerWindowCompanions::setCurrent(nullptr);
    }
    bool confirmedWith(DialogService::Button button) {
        dialogs().buttonAnswers.push_back(button);
        const DictionaryPtr editor = std::make_shared<Dictionary>();
        TimerWindowCompanions::current().AlertQuitDisplay(editor);
        return editor->hasKey(Variant(QStringLiteral("ACTION")));
    }
};

} // namespace

// Until the quit alert window exists, a window with a running timer must still be closable: the
// default asks through a message box.
TEST_F(DefaultQuitAlertTest, AsksAndConfirmsOnlyWithTheCloseButton) {
    EXPECT_TRUE(confirmedWith(DialogService::Button::Action));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    const DialogService::Message& asked = dialogs().messages.front();
    EXPECT_EQ(asked.message, QStringLiteral("Quitting Application"));
    EXPECT_EQ(asked.actionCaption, QStringLiteral("Close"));
    EXPECT_TRUE(asked.cancelVisible);

    EXPECT_FALSE(confirmedWith(DialogService::Button::Cancel));
}
