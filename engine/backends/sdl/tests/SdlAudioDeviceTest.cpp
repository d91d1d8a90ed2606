// Runs on SDL's dummy audio driver (set by the test entry), which mixes without a sound card.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/audio/AudioClipData.h"
#include "engine/audio/tests/TestSounds.h"
#include "engine/backends/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

// Every test builds a fresh device in the member initialiser, before SetUp runs, so SetUp only has
// to ask whether it opened. A skip in SetUp keeps the test body from running, so no test sees a
// null longClip.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!device.IsOpen()) GTEST_SKIP() << "no SDL audio driver here";
        // Long enough to be still playing whatever the test does meanwhile.
        longClip = AudioClipData::FromFile(folder.Write("Long.wav", Wav(8000, 1, 16, 8000 * 30)), "Long");
    }
    // Members are destroyed in reverse order: the clip reference first, then the device, and the
    // folder holding Long.wav last.
    TempFolder folder;
    SdlAudioDevice device;
    std::shared_ptr<AudioClipData> longClip;
};

TEST_F(SdlAudioDeviceTest, AVoicePlaysPausesAndStops) {
    auto voice = device.Play(longClip, 1.0f, 0.0f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Pause(voice, true);
    // Channel -1 makes SDL_mixer count over all channels, so the exact 1 and 0 also prove that no
    // other channel is paused.
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(device.IsPlaying(voice)) << "a paused voice still holds its channel";
    device.Pause(voice, false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioDeviceTest, AStaleVoiceCannotControlTheSoundNowOnItsChannel) {
    auto old = device.Play(longClip, 1.0f, 0.0f, false);
    device.Stop(old);
    auto fresh = device.Play(longClip, 1.0f, 0.0f, true);
    ASSERT_NE(fresh, 0u);
    ASSERT_NE(fresh, old);
    // Mix_Volume(-1, -1) changes nothing and returns the average over all channels, so a stale
    // SetVolume that silenced the new sound would lower it.
    int averageVolume = Mix_Volume(-1, -1);
    device.Pause(old, true);
    device.SetVolume(old, 0.0f, 1.0f);
    device.Stop(old);
    EXPECT_TRUE(device.IsPlaying(fresh));
    EXPECT_FALSE(device.IsPlaying(old));
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Volume(-1, -1), averageVolume);
    device.Stop(fresh);
}

TEST_F(SdlAudioDeviceTest, ChannelsGrowWhenEveryOneIsBusy) {
    std::vector<IAudioDevice::Voice> voices;
    // SDL_mixer starts with 8 channels, so 40 sounds at once need more to be allocated. The 30 s
    // clip keeps the first one playing while the last starts.
    for (int i = 0; i < 40; ++i) voices.push_back(device.Play(longClip, 0.1f, 0.0f, false));
    for (auto v : voices) {
        ASSERT_NE(v, 0u);
        EXPECT_TRUE(device.IsPlaying(v));
    }
    EXPECT_EQ(Mix_Playing(-1), 40);
    for (auto v : voices) device.Stop(v);
}

TEST_F(SdlAudioDeviceTest, AnUndecodableClipStartsNothing) {
    auto bogus = std::make_shared<AudioClipData>();
    // Filled in by hand with a path nobody wrote, so the failure comes when Play needs the sound.
    bogus->file = folder.dir() / "gone.wav";
    bogus->name = "gone";
    Log::SetSink([](LogLevel, std::string_view) {});
    EXPECT_EQ(device.Play(bogus, 1.0f, 0.0f, false), 0u);
    Log::SetSink(nullptr);
    EXPECT_FALSE(device.IsPlaying(0));
}

TEST(SdlAudioDeviceClosed, WithoutADeviceItWarnsOnceAndStaysSilent) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio is already open in this process";
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    std::string old = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    {
        // Built after the driver name and the sink are set, so a warning from opening is counted
        // together with any from the calls below.
        SdlAudioDevice device;
        TempFolder folder;
        auto clip = AudioClipData::FromFile(folder.Write("a.wav", Wav(8000, 1, 16, 80)), "a");
        EXPECT_FALSE(device.IsOpen());
        auto voice = device.Play(clip, 1.0f, 0.0f, true);
        EXPECT_EQ(voice, 0u);
        device.SetVolume(voice, 0.5f, 0.0f);
        device.Pause(voice, true);
        device.Stop(voice);
        EXPECT_FALSE(device.IsPlaying(voice));
    }
    Log::SetSink(nullptr);
    if (old.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", old.c_str(), 1);
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace engine::test
