// The shipped clips, measured since nobody listens here: every sound type finds its clip, and each
// clip is of a sensible length and loudness without touching full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::SoundType;

class SoundClipsTest : public ::testing::Test {
protected:
    SoundClipsTest() {
        world.resources().Mount(LANEFALL_RESOURCES_DIR);
        world.resources().Mount(LANEFALL_GENERATED_DIR);
        engine::RegisterAudioTypes(world);
    }
    // The clips a type plays: its folder for the playlist and the gameplay sounds, else its file.
    std::vector<std::shared_ptr<engine::AudioClip>> ClipsOf(SoundType type) {
        std::string path = "Sounds/" + Common::EnumName(type);
        if (type == SoundType::GameBackground || type == SoundType::Gameplay)
            return world.resources().LoadAll<engine::AudioClip>(path);
        auto clip = world.resources().Load<engine::AudioClip>(path);
        return clip ? std::vector{clip} : std::vector<std::shared_ptr<engine::AudioClip>>{};
    }
    static bool IsMusic(SoundType type) { return type == SoundType::MainBackground || type == SoundType::GameBackground; }
    engine::World world;
};

// The 16-bit mono samples of a generated file, as -1..1.
std::vector<float> Samples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<float>(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8))) / 32768.0f);
    return out;
}

TEST_F(SoundClipsTest, EverySoundTypeResolvesToAClip) {
    for (const auto& entry : Common::EnumNames<SoundType>::entries)
        EXPECT_FALSE(ClipsOf(entry.value).empty()) << entry.name;
    EXPECT_GE(ClipsOf(SoundType::GameBackground).size(), 2u) << "the game music is a playlist";
}

TEST_F(SoundClipsTest, ClipsAreShortOrLoopableAndNeitherClippedNorHarsh) {
    for (const auto& entry : Common::EnumNames<SoundType>::entries) {
        for (const auto& clip : ClipsOf(entry.value)) {
            SCOPED_TRACE(clip->path);
            std::vector<float> s = Samples(clip->data->file);
            ASSERT_GT(s.size(), 100u);
            float peak = 0;
            double energy = 0;
            for (float v : s) {
                peak = std::max(peak, std::abs(v));
                energy += static_cast<double>(v) * v;
            }
            double rms = std::sqrt(energy / static_cast<double>(s.size()));
            EXPECT_LT(peak, 0.9f) << "headroom below full scale";
            EXPECT_GT(peak, 0.1f) << "audible";
            if (IsMusic(entry.value)) {
                EXPECT_GE(clip->length, 5.0f);
                EXPECT_LE(clip->length, 30.0f);
                EXPECT_GT(rms, 0.03);
                EXPECT_LT(rms, 0.25) << "music sits under the effects";
                // The loop's seam: the last sample runs into the first without a click.
                EXPECT_LT(std::abs(s.back() - s.front()), 0.05f);
            } else {
                EXPECT_GE(clip->length, 0.03f);
                EXPECT_LE(clip->length, 3.0f);
                EXPECT_LT(rms, 0.3);
                // Effects fade out rather than stop dead.
                EXPECT_LT(std::abs(s.back()), 0.02f);
            }
        }
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
