/*
 * Drives the sound manager of a booted app with a recording audio device in place of a real one,
 * so that volume, pan, pause and the number of voices can be read back as numbers. Sounds go in
 * through PlaySound, which answers an id, or 0 when nothing is started; Sources() lists what is
 * live, and Voice() follows an id through the mixer to the device's record. A frame ticks the
 * world first and the mixer second, so what the manager sets in a frame reaches the device in that
 * same frame. The parameterized suites run the same fixture over rows of flags and of positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/backends/headless/NullAudioDevice.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/tests/AppFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::SoundType;

// The booted app with the headless audio device: what it records is what would be heard.
class SoundManagerTest : public AppFixture {
protected:
    // The device is in place before a test calls Boot(), so the menu music that booting starts
    // already goes through it.
    SoundManagerTest() { audio.SetDevice(&device); }
    // `device` is destroyed as soon as this body ends, while `audio` is only a reference to a
    // subsystem of the world. The sounds are therefore disposed while the device still exists, and
    // the mixer's pointer to it is cleared afterwards instead of being left dangling.
    ~SoundManagerTest() override {
        if (App::HasInstance()) sound().Dispose();
        audio.SetDevice(nullptr);
    }
    // Booting starts the menu music, which would count as a source in tests that look at the front
    // of the list or expect it to be empty. StopSound takes its entry away within the call, so no
    // frame is needed here.
    void BootQuiet() {
        Boot();
        sound().StopSound(SoundType::MainBackground);
    }
    // One frame of the app, then of the mixer, as the engine runs them.
    void Step(float seconds = 1.0f / 30) {
        world.Tick(seconds);
        audio.Update(world);
    }
    // Frames until `done`, within `limit` seconds of game time.
    bool StepUntil(const std::function<bool()>& done, float limit, float step = 0.25f) {
        // The condition is checked before each step and once more after the last. With a limit of
        // 10 and steps of 0.25, t runs from 0 to 10 inclusive, which makes at most 41 steps or
        // 10.25 seconds.
        for (float t = 0; t <= limit; t += step) {
            if (done()) return true;
            Step(step);
        }
        return done();
    }
    // Joins three lists: the id finds the manager's entry, the entry's AudioSource finds the
    // mixer's voice, and that voice finds the device's record. Null means that the sound has left
    // the list or that the mixer has no voice for it, so tests check for null before reading a
    // fresh sound.
    const engine::NullAudioDevice::VoiceRecord* Voice(std::uint64_t id) {
        for (auto& s : sound().Sources()) {
            if (s.Id != id) continue;
            for (auto& v : audio.voices())
                if (v.source.Get() == s.AudioSource.Get()) return device.Find(v.voice);
        }
        return nullptr;
    }
    // Counts entries in the manager's list, so a paused sound counts as well; the pause test
    // relies on that.
    std::size_t Playing(SoundType type) {
        return static_cast<std::size_t>(std::count_if(sound().Sources().begin(), sound().Sources().end(),
                                                      [&](const SoundSource& s) { return s.SoundType == type; }));
    }
    LocalData& Local() { return *App::Get<IDataManager>().GetLocalData(); }

    engine::NullAudioDevice device;
    engine::AudioSystem& audio = world.Subsystem<engine::AudioSystem>();
};

TEST_F(SoundManagerTest, TheMenuMusicPlaysFromItsClipUnderTheContainerWithTheListener) {
    Boot();
    ASSERT_EQ(sound().Sources().size(), 1u);
    const SoundSource& music = sound().Sources().front();
    EXPECT_EQ(music.SoundType, SoundType::MainBackground);
    ASSERT_NE(music.Sound, nullptr);
    EXPECT_EQ(music.Sound->path, "Sounds/MainBackground");
    engine::GameObject* container = world.Find("[Sound Container]");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(sound().AudioListener(), container->GetComponent<engine::AudioListener>());
    EXPECT_EQ(music.SoundSourceObject.Get()->parentObject(), container);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check; the rest of the name is left open.
    EXPECT_EQ(music.SoundSourceObject.Get()->name().rfind("[Sound] - MainBackground - ", 0), 0u);
    // This scene survives scene loads, so a load does not take the container and its sounds away.
    EXPECT_EQ(container->scene(), &world.dontDestroyScene());
}

// The count alone cannot tell two outcomes apart: one sound is left both when the second call is
// refused and when it replaces the first. firstStillPlays separates them.
struct RepeatCase {
    const char* name;
    bool dropSimilar, ifSimilarNotExists;
    bool secondStarts;
    std::size_t playingAfter;
    bool firstStillPlays;
};

class SoundRepeatTest : public SoundManagerTest, public ::testing::WithParamInterface<RepeatCase> {};

// Ids are compared with the first one and not with fixed numbers, because the menu music was
// started before it. If the first click gets 2, an accepted second gets 3 and the closing call 4;
// after a refusal the closing call gets 3.
TEST_P(SoundRepeatTest, ASecondSoundOfTheSameTypeFollowsItsFlags) {
    const RepeatCase& c = GetParam();
    BootQuiet();
    SoundParameters plain;
    std::uint64_t first = sound().PlaySound(SoundType::UIClick, false, plain);
    ASSERT_NE(first, 0u);
    SoundParameters second;
    second.DropSimilar = c.dropSimilar;
    second.IfSimilarNotExists = c.ifSimilarNotExists;
    std::uint64_t id = sound().PlaySound(SoundType::UIClick, false, second);
    EXPECT_EQ(id != 0, c.secondStarts);
    if (c.secondStarts) {
        EXPECT_EQ(id, first + 1) << "ids grow by one per started sound";
    }
    EXPECT_EQ(Playing(SoundType::UIClick), c.playingAfter);
    bool firstThere = std::any_of(sound().Sources().begin(), sound().Sources().end(),
                                  [&](const SoundSource& s) { return s.Id == first; });
    EXPECT_EQ(firstThere, c.firstStillPlays);
    // A refused call takes no id.
    EXPECT_EQ(sound().PlaySound(SoundType::UIClick, false, plain), first + (c.secondStarts ? 2 : 1));
}

// The row with both flags fixes their order: the look for a similar sound refuses the call before
// anything is dropped. The other way round, the first click would be stopped and the second would
// start.
INSTANTIATE_TEST_SUITE_P(Cases, SoundRepeatTest,
                         ::testing::Values(RepeatCase{"noFlags", false, false, true, 2, true},
                                           RepeatCase{"ifSimilarNotExists", false, true, false, 1, true},
                                           RepeatCase{"dropSimilar", true, false, true, 1, false},
                                           RepeatCase{"bothFlags", true, true, false, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The IsBackground flag decides the replacement, not the type: the menu music stops although the
// new track is a GameBackground. Boot() is used instead of BootQuiet() because that music is the
// old track here.
TEST_F(SoundManagerTest, ANewBackgroundTrackReplacesTheOldOneOfAnyType) {
    Boot();
    ASSERT_EQ(Playing(SoundType::MainBackground), 1u);
    SoundParameters music;
    music.Loop = true;
    music.IsBackground = true;
    music.Playlist = true;
    ASSERT_NE(sound().PlaySound(SoundType::GameBackground, false, music), 0u);
    EXPECT_EQ(Playing(SoundType::MainBackground), 0u);
    EXPECT_EQ(Playing(SoundType::GameBackground), 1u);
    // An effect is not a background: it leaves the music alone.
    sound().PlaySound(SoundType::UIClick, 1.0f);
    EXPECT_EQ(Playing(SoundType::GameBackground), 1u);
}

// The device gets the sound's own volume times the setting of its group: 0.5 * 0.4 = 0.2 for the
// click, 0.15 * 0.5 = 0.075 for the track. A sound at setting 0 stays alive and keeps its own
// volume, so switching sound on brings the click back to 0.5.
TEST_F(SoundManagerTest, VolumesFollowTheSettingsFromTheFirstFrameAndOnEveryChange) {
    BootQuiet();
    sound().SetSoundOn(false);
    EXPECT_FLOAT_EQ(Local().soundVolume, 0.0f);
    std::uint64_t click = sound().PlaySound(SoundType::UIClick, 0.5f);
    ASSERT_NE(click, 0u);
    // Neither the world nor the mixer has run since PlaySound, so the setting must already be in
    // the volume the voice starts with. Applied a frame later, it would let the start of the click
    // be heard.
    ASSERT_NE(Voice(click), nullptr);
    EXPECT_FLOAT_EQ(Voice(click)->volume, 0.0f) << "silent from its first sample";

    sound().SetSoundOn(true);
    EXPECT_FLOAT_EQ(Local().soundVolume, 1.0f);
    // Only the mixer runs here: the setters reach the playing sources without a frame of the app.
    // The direct write to the local data further down needs a whole Step(), since no setter is
    // called for it.
    audio.Update(world);
    EXPECT_FLOAT_EQ(Voice(click)->volume, 0.5f);
    sound().SetSoundVolume(0.4f);
    audio.Update(world);
    EXPECT_FLOAT_EQ(Voice(click)->volume, 0.2f);

    SoundParameters music;
    music.Loop = true;
    music.Volume = 0.15f;
    music.IsBackground = true;
    std::uint64_t track = sound().PlaySound(SoundType::MainBackground, false, music);
    sound().SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(Local().musicVolume, 0.5f);
    audio.Update(world);
    EXPECT_FLOAT_EQ(Voice(track)->volume, 0.075f);
    EXPECT_FLOAT_EQ(Voice(click)->volume, 0.2f) << "music settings leave effects alone";
    sound().SetMusicOn(false);
    audio.Update(world);
    EXPECT_FLOAT_EQ(Voice(track)->volume, 0.0f);

    // A change made straight in the local data (a loaded file) is applied by the next frame.
    Local().soundVolume = 0.8f;
    Step();
    EXPECT_FLOAT_EQ(Voice(click)->volume, 0.4f);
}

// Expected values follow from distance and direction. At 23 units the volume is (45 - 23) / 44 =
// 0.5, at 12 it is 33 / 44 = 0.75, below 1 it is full and beyond 45 it is 0. Pan depends on
// direction alone, so half a unit to the right already gives 1.
struct PositionCase {
    const char* name;
    SoundType type;
    engine::Vector3 at;
    float volume, pan;
};

class SoundPositionTest : public SoundManagerTest, public ::testing::WithParamInterface<PositionCase> {};

// The unit is moved onto the listener before the frame runs. A sound that followed it would come
// out at full volume, so the "left" row would read 1 instead of 0.5.
TEST_P(SoundPositionTest, GameplaySoundsAreHeardFromWhereTheirParentWas) {
    const PositionCase& c = GetParam();
    BootQuiet();
    // With the setting and the sound's own volume both at 1, the device's volume is the roll-off
    // alone.
    sound().SetSoundVolume(1.0f);
    engine::GameObject* unit = world.CreateObject("Unit");
    unit->transform()->SetPosition(c.at);
    std::uint64_t id = sound().PlaySound(c.type, "Hit", 1.0f, unit->transform());
    ASSERT_NE(id, 0u);
    // The sound stays where it started when its parent moves on.
    unit->transform()->SetPosition({0, 0, 0});
    Step();
    ASSERT_NE(Voice(id), nullptr);
    EXPECT_NEAR(Voice(id)->volume, c.volume, 1e-4f);
    EXPECT_NEAR(Voice(id)->pan, c.pan, 1e-4f);
}

// The listener sits at the origin facing +z; roll-off is linear from 1 to 45 units.
INSTANTIATE_TEST_SUITE_P(Cases, SoundPositionTest,
                         ::testing::Values(PositionCase{"left", SoundType::Gameplay, {-23, 0, 0}, 0.5f, -1},
                                           PositionCase{"right", SoundType::Gameplay, {23, 0, 0}, 0.5f, 1},
                                           PositionCase{"ahead", SoundType::Gameplay, {0, 0, 12}, 0.75f, 0},
                                           PositionCase{"near", SoundType::Gameplay, {0.5f, 0, 0}, 1, 1},
                                           PositionCase{"outOfEarshot", SoundType::Gameplay, {0, 0, 60}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, OnlyGameplaySoundsArePositional) {
    BootQuiet();
    engine::GameObject* unit = world.CreateObject("Unit");
    unit->transform()->SetPosition({-23, 0, 0});
    // A clip folder for another type is looked up the same way; "Sounds/UIClick/Hit" does not exist.
    EXPECT_EQ(sound().PlaySound(SoundType::UIClick, "Hit", 1.0f, unit->transform()), 0u);
    // The history keeps refused calls too, with the parameters worked out for them. That is how
    // the click, which never played, can show that a parent alone does not make a sound
    // positional.
    ASSERT_FALSE(sound().History().empty());
    EXPECT_FALSE(sound().History().back().parameters._3D);
    EXPECT_TRUE(sound().History().back().parameters.Parent == unit->transform());
    std::uint64_t id = sound().PlaySound(SoundType::Gameplay, "Hit", 1.0f, unit->transform());
    EXPECT_TRUE(sound().History().back().parameters._3D);
    EXPECT_FLOAT_EQ(sound().Sources().back().AudioSource.Get()->spatialBlend(), 1.0f);
    EXPECT_NE(id, 0u);
}

// Repeated calls for one path share a single log line, so a clip missing from a busy match does
// not flood the log. Voices are compared with a count taken beforehand, since the menu music has
// already used the device.
TEST_F(SoundManagerTest, AMissingClipPlaysNothingAndIsLoggedOnce) {
    BootQuiet();
    std::size_t voices = device.voices().size();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sound().PlaySound(SoundType::Gameplay, "NoSuchClip", 1.0f, nullptr), 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sound: no clip at 'Sounds/Gameplay/NoSuchClip'; nothing is played"), 1);
    EXPECT_EQ(device.voices().size(), voices);
    EXPECT_EQ(Playing(SoundType::Gameplay), 0u);
}

TEST_F(SoundManagerTest, ALoopingPlaylistWrapsToItsFirstClipAndAPlainOneEnds) {
    BootQuiet();
    SoundParameters music;
    music.Loop = true;
    music.IsBackground = true;
    music.Playlist = true;
    ASSERT_NE(sound().PlaySound(SoundType::GameBackground, false, music), 0u);
    // Answers an empty string once no source is left, so a condition can go on polling past the
    // end of a playlist without calling front() on an empty list.
    auto current = [&] { return sound().Sources().empty() ? std::string() : sound().Sources().front().Sound->name; };
    EXPECT_EQ(current(), "1");
    EXPECT_TRUE(StepUntil([&] { return current() == "2"; }, 60));
    EXPECT_TRUE(StepUntil([&] { return current() == "1"; }, 60));

    music.Loop = false;
    ASSERT_NE(sound().PlaySound(SoundType::GameBackground, false, music), 0u);
    // Waiting for "2" first shows that the playlist moved on; the empty list after it then means
    // that it ended and did not wrap.
    EXPECT_TRUE(StepUntil([&] { return current() == "2"; }, 60));
    EXPECT_TRUE(StepUntil([&] { return sound().Sources().empty(); }, 60));
}

TEST_F(SoundManagerTest, APausedSoundWaitsAndStopSoundEndsEveryOneOfItsType) {
    BootQuiet();
    std::uint64_t a = sound().PlaySound(SoundType::RewardAppear, 1.0f);
    std::uint64_t b = sound().PlaySound(SoundType::RewardAppear, 1.0f);
    std::uint64_t other = sound().PlaySound(SoundType::UIClick, 1.0f);
    sound().SetPauseSound(a, true);
    EXPECT_TRUE(Voice(a)->paused);
    // Long past the clip's length: the playing copy is gone, the paused one waits.
    EXPECT_TRUE(StepUntil([&] { return Playing(SoundType::UIClick) == 0 && Playing(SoundType::RewardAppear) == 1; }, 10));
    EXPECT_EQ(sound().Sources().front().Id, a);
    sound().SetPauseSound(a, false);
    EXPECT_FALSE(Voice(a)->paused);
    sound().StopSound(SoundType::RewardAppear);
    EXPECT_TRUE(sound().Sources().empty());
    // Had the second copy been refused, the wait above would have passed without two copies ever
    // playing together, so its id is checked as well.
    EXPECT_NE(b, 0u);
    EXPECT_NE(other, 0u);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
