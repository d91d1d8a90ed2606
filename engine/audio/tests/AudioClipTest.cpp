/*
 * Checks that clips read their length, rate and channels from WAV and Ogg Vorbis files, and that
 * unreadable files are reported by name. Sound files are generated into a temporary folder, so
 * each expected length follows from the numbers passed to the generator. The first three tests
 * call AudioClip::FromFile, which throws on failure; the last goes through a world's resources,
 * which log the error and return null instead.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/tests/TestSounds.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

TEST(AudioClip, WavLengthComesFromItsSamples) {
    struct Case {
        int frequency, channels, bits, frames;
        float seconds;
    };
    // Length is frames over frequency, whatever the channels or bits: 44100 stereo frames at 44100
    // Hz last 1 s, though they hold 88200 samples.
    const Case cases[] = {
        {8000, 1, 16, 4000, 0.5f},
        {44100, 2, 16, 44100, 1.0f},
        {22050, 1, 8, 5512, 5512.0f / 22050},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        auto file = folder.Write("clip.wav", Wav(c.frequency, c.channels, c.bits, c.frames));
        auto clip = AudioClip::FromFile(file, "Sounds/clip");
        SCOPED_TRACE(c.frequency);
        EXPECT_NEAR(clip->length, c.seconds, 1e-6f);
        EXPECT_EQ(clip->data->frequency, c.frequency);
        EXPECT_EQ(clip->data->channels, c.channels);
        EXPECT_EQ(clip->data->format, AudioClipData::Format::Wav);
        EXPECT_EQ(clip->name, "clip");
    }
}

TEST(AudioClip, OggLengthIsTheLastGranuleOverTheRate) {
    struct Case {
        int rate, channels;
        std::uint64_t granule;
        int fillerPages;
        bool unfinishedTail;
        float seconds;
    };
    // The granule position counts samples per channel, so 33075 / 22050 gives 1.5 s and 441000 /
    // 44100 gives 10 s.
    const Case cases[] = {
        {22050, 2, 33075, 0, false, 1.5f},
        {44100, 1, 441000, 4, false, 10.0f},  // the last page is far from the first
        {48000, 2, 72000, 2, true, 1.5f},     // the final page ends no packet: the one before counts
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.granule);
        auto file = folder.Write("theme.ogg", OggVorbisHeaders(c.rate, c.channels, c.granule, c.fillerPages, c.unfinishedTail));
        auto clip = AudioClip::FromFile(file, "Music/theme");
        EXPECT_EQ(clip->data->format, AudioClipData::Format::Ogg);
        EXPECT_EQ(clip->data->frequency, c.rate);
        EXPECT_EQ(clip->data->channels, c.channels);
        EXPECT_FLOAT_EQ(clip->length, c.seconds);
    }
}

TEST(AudioClip, UnreadableFilesThrowNamingTheFile) {
    TempFolder folder;
    // The last case holds well-formed WAV bytes under an .mp3 name, so it is the extension that
    // must be refused.
    const std::pair<std::string, Bytes> cases[] = {
        {"noise.wav", Bytes{'R', 'I', 'F', 'F', 1, 2, 3}},
        {"noise.ogg", Bytes{'n', 'o', 't', ' ', 'o', 'g', 'g'}},
        {"noise.mp3", Wav(8000, 1, 16, 10)},
    };
    for (const auto& [name, bytes] : cases) {
        auto file = folder.Write(name, bytes);
        // Caught by hand rather than with EXPECT_THROW, because the message must be searched for
        // the file name.
        try {
            AudioClip::FromFile(file, name);
            ADD_FAILURE() << name << " loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(AudioClip::FromFile(folder.dir() / "missing.wav", "missing"), std::runtime_error);
}

TEST(AudioClip, ResourcesResolveWavAndOggAndLogABrokenFile) {
    TempFolder folder;
    folder.Write("Sounds/Click.wav", Wav(8000, 1, 16, 800));
    folder.Write("Sounds/Theme.ogg", OggVorbisHeaders(48000, 1, 96000));
    folder.Write("Sounds/Broken.wav", Bytes{'R', 'I', 'F', 'F'});
    World world;
    RegisterAudioTypes(world);
    world.resources().Mount(folder.dir());
    std::vector<std::string> errors;
    // The sink captures errors by reference, so it must be removed before this test returns.
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    auto click = world.resources().Load<AudioClip>("Sounds/Click");
    auto theme = world.resources().Load<AudioClip>("Sounds/Theme");
    auto broken = world.resources().Load<AudioClip>("Sounds/Broken");
    // Removed ahead of the assertions: a failing ASSERT leaves the function at once and would
    // leave the sink with a dangling reference.
    Log::SetSink(nullptr);
    ASSERT_TRUE(click);
    ASSERT_TRUE(theme);
    // 800 frames at 8000 Hz are 0.1 s; 96000 at 48000 Hz are 2 s.
    EXPECT_FLOAT_EQ(click->length, 0.1f);
    EXPECT_FLOAT_EQ(theme->length, 2.0f);
    EXPECT_EQ(click->path, "Sounds/Click");
    EXPECT_FALSE(broken);
    // Stops the test here when the count is wrong, since errors[0] below needs an element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
