#include "platform/GStreamerRegistry.h"
#include "platform/SoundOutputCheck.h"

#include <gtest/gtest.h>

namespace {

// With the plugins the setup installs, GStreamer has every element the player is made of, so the
// check can only refuse here for want of an audio output (tests never reach a real one); names
// GStreamer does not know are reported. One test, since each process scans the plugins afresh.
// The machine without the plugins is tested in platform/nosound.
TEST(SoundOutputCheckTest, TheInstalledPluginsHoldEveryElementOfThePlayerAndOnlyUnknownOnesAreMissing) {
    EXPECT_EQ(GStreamerRegistry::missingElements(SoundOutputCheck::playerElements()), QStringList());
    EXPECT_EQ(GStreamerRegistry::missingElements({"audioconvert", "no-such-element", "autoaudiosink"}),
              QStringList({"no-such-element"}));
    EXPECT_EQ(GStreamerRegistry::missingElements({}), QStringList());
}

} // namespace
