/*
 * Tests the window helpers of ZRK_LibWindow with a recording effects service and a real QWidget of
 * 400 by 300 placed at 100,50. transparency passes on alpha values only inside 0 to 1. slideResize
 * reads the frame bounds and asks for a slide to bounds with the same top-left corner and a new
 * size. MissingWindowEffects throws FunctionNotFoundException from every effect, which shows that
 * the helpers then fail quietly rather than raising.
 */
#include "macsys/ZRK_LibWindow.h"
#include "macsys/RecordingWindowEffectsService.h"
#include "platform/RuntimeException.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace ZRK_LibWindow;

namespace {
class LibWindow : public ::testing::Test {
protected:
    std::shared_ptr<RecordingWindowEffectsService> effects =
        std::make_shared<RecordingWindowEffectsService>();
    QWidget window;

    void SetUp() override {
        WindowEffectsService::setCurrent(effects);
        window.setGeometry(100, 50, 400, 300);
    }
    void TearDown() override { WindowEffectsService::setCurrent(nullptr); }
};

// A window service that has no effects at all.
class MissingWindowEffects final : public WindowEffectsService {
public:
    void setAlpha(QWidget&, float) override { throw FunctionNotFoundException(); }
    std::optional<QRect> frameBounds(const QWidget&) override { throw FunctionNotFoundException(); }
    std::int32_t slideTo(QWidget&, const QRect&) override { throw FunctionNotFoundException(); }
};
} // namespace

TEST_F(LibWindow, TransparencyWithinZeroToOneOnly) {
    // 1.5 and -0.1 lie outside the range, and NaN compares false against both ends, so none of the
    // three reaches the service.
    for (const float alpha : {1.5f, -0.1f, std::numeric_limits<float>::quiet_NaN()})
        transparency(window, alpha);
    EXPECT_TRUE(effects->alphas.empty());
    for (const float alpha : {0.0f, 0.8f, 1.0f})
        transparency(window, alpha);
    ASSERT_EQ(effects->alphas.size(), 3u);
    EXPECT_EQ(effects->alphas.front(), std::make_pair(&window, 0.0f));
    EXPECT_EQ(effects->alphas.back(), std::make_pair(&window, 1.0f));
}

TEST_F(LibWindow, SlideMovesOnlyTheBottomAndRightEdges) {
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(slideResize(window, 420, 250));
    ASSERT_EQ(effects->slides.size(), 1u);
    const QRect target = effects->slides.front().second;
    EXPECT_EQ(target.topLeft(), frame.topLeft());
    // Worked through: the 400 by 300 window asked for 420 by 250 changes by +20 and -50. That
    // change is applied to the frame size while the frame's top-left stays where it was.
    EXPECT_EQ(target.size(), frame.size() + QSize(20, -50));
}

TEST_F(LibWindow, TheCurrentSizeStartsASlideToTheSameBounds) {
    EXPECT_TRUE(slideResize(window, 400, 300));
    ASSERT_EQ(effects->slides.size(), 1u);
    EXPECT_EQ(effects->slides.front().second, window.frameGeometry());
}

TEST_F(LibWindow, UnreadableBoundsLeaveTheWindowAlone) {
    effects->boundsReadable = false;
    EXPECT_FALSE(slideResize(window, 500, 500));
    EXPECT_TRUE(effects->slides.empty());
    // When the bounds cannot be read, the widget keeps its size and no slide is asked for.
    EXPECT_EQ(window.size(), QSize(400, 300));
}

TEST_F(LibWindow, ARefusedSlideIsFalse) {
    effects->slideStatus = -50;
    // A negative slide status gives false.
    EXPECT_FALSE(slideResize(window, 500, 500));
}

TEST_F(LibWindow, MissingEffectsAreQuiet) {
    WindowEffectsService::setCurrent(std::make_shared<MissingWindowEffects>());
    transparency(window, 0.5f);
    EXPECT_FALSE(slideResize(window, 500, 500));
}
