/*
 * Checks that a Device starts with what SDL and uname report, and that values set by hand stay
 * with their world. Device::Current() follows the current World, so each test creates one first.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/utsname.h>

#include "engine/core/World.h"
#include "engine/platform/Device.h"

namespace engine::test {
namespace {

TEST(Device, StartsFromTheRealMachine) {
    World world;
    const Device& d = Device::Current();
    EXPECT_EQ(d.systemMemorySize(), SDL_GetSystemRAM());
    EXPECT_GT(d.systemMemorySize(), 0);
    EXPECT_EQ(d.processorCount(), SDL_GetCPUCount());
    utsname uts{};
    ASSERT_EQ(uname(&uts), 0);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // lets more text follow.
    EXPECT_EQ(d.operatingSystem().rfind(std::string(uts.sysname) + " " + uts.release, 0), 0u) << d.operatingSystem();
    EXPECT_FALSE(d.deviceModel().empty());
    EXPECT_FALSE(d.graphicsDeviceName().empty());
    EXPECT_FALSE(d.isMobile());
}

TEST(Device, SetFactsStayInTheirWorld) {
    World first;
    Device& d = Device::Current();
    d.SetSystemMemorySize(2048);
    d.SetProcessorCount(2);
    d.SetIsMobile(true);
    d.SetGraphicsDeviceName("Mali-G52");
    EXPECT_EQ(Device::Current().systemMemorySize(), 2048);
    EXPECT_EQ(Device::Current().processorCount(), 2);
    EXPECT_TRUE(Device::Current().isMobile());
    EXPECT_EQ(Device::Current().graphicsDeviceName(), "Mali-G52");
    // The first world is still alive here, so seeing the machine's values again shows that the two
    // share no facts.
    World second;
    EXPECT_EQ(Device::Current().systemMemorySize(), SDL_GetSystemRAM());
    EXPECT_FALSE(Device::Current().isMobile());
}

}  // namespace
}  // namespace engine::test
