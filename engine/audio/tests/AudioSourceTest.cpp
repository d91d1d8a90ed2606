/*
 * Drives sources, listeners and the AudioSystem through a real world with a NullAudioDevice, whose
 * voice records show what a real device would have been told. The fixture connects the device,
 * builds a 0.1 s clip and advances time in fixed 0.02 s frames, so voice ends and positions can be
 * worked out by hand. Most checks compare two views: the source's own state and the record on the
 * device. Calls that take effect at once are checked without a frame between; those that wait for
 * Update run Frames first.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/tests/TestSounds.h"
#include "engine/backends/headless/NullAudioDevice.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

// Five frames make up the 0.1 s clip. As floats they sum to slightly less, which the end tolerance
// in AudioSystem::Update absorbs.
constexpr float kFrame = 0.02f;

// Shared set-up: a world with the audio types registered, the recording device attached and one
// short clip. Audio types are registered before a test adds any component.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        RegisterAudioTypes(world);
        audio.SetDevice(&device);
        blip = AudioClip::FromFile(folder.Write("Blip.wav", Wav(8000, 1, 16, 800)), "Sounds/Blip");  // 0.1 s
    }
    // The device goes before the world, as in the Engine's teardown it must not be used after.
    ~AudioTest() override { audio.SetDevice(nullptr); }

    // The clip is set after AddComponent has enabled the source, so play on awake finds no clip
    // and each test begins silent.
    AudioSource* Source(const std::string& name, Vector3 position = {}) {
        GameObject* o = world.CreateObject(name);
        o->transform()->SetPosition(position);
        auto* source = o->AddComponent<AudioSource>();
        source->SetClip(blip);
        return source;
    }
    // The tick comes first because Update reads the world's clock; the other way round, audio
    // would lag a frame behind.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
            audio.Update(world);
        }
    }
    // The voice started most recently, whether or not it has stopped, as the device keeps its
    // records. At least one voice must have been started.
    const NullAudioDevice::VoiceRecord& Last() const { return device.voices().back(); }

    // Members are destroyed in reverse order, so device dies before world; this is why the
    // destructor detaches it. The audio reference is bound from world and must be declared after
    // it.
    TempFolder folder;
    World world;
    NullAudioDevice device;
    AudioSystem& audio = world.Subsystem<AudioSystem>();
    std::shared_ptr<AudioClip> blip;
};

TEST_F(AudioTest, PlayPauseUnPauseStopDriveOneDeviceVoice) {
    AudioSource* s = Source("Speaker");
    s->SetLoop(true);
    s->SetVolume(0.8f);
    s->Play();
    ASSERT_EQ(device.voices().size(), 1u);
    EXPECT_EQ(Last().clip, "Blip");
    EXPECT_TRUE(Last().loop);
    EXPECT_FLOAT_EQ(Last().volume, 0.8f);
    EXPECT_TRUE(s->isPlaying());

    s->Pause();
    EXPECT_TRUE(Last().paused);
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_FALSE(Last().paused);
    EXPECT_TRUE(s->isPlaying());

    // Playing again restarts: the old voice stops, a new one begins.
    s->Play();
    // The stopped voice keeps its record, so a restart shows as a second entry and not as a
    // changed first one.
    ASSERT_EQ(device.voices().size(), 2u);
    EXPECT_TRUE(device.voices()[0].stopped);
    EXPECT_FALSE(Last().stopped);

    s->Stop();
    EXPECT_TRUE(Last().stopped);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioTest, SettingsChangedBetweenFramesReachTheDeviceOnUpdate) {
    AudioSource* s = Source("Speaker");
    s->Play();
    // Only stores the value: the voice was started at volume 1 and hears of the change in the next
    // Update.
    s->SetVolume(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Last().volume, 0.5f);
    s->SetMute(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Last().volume, 0.0f);
    s->SetMute(false);
    AudioListener::SetVolume(0.5f);
    // No frame runs before this check: source volume 0.5 times master volume 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(Last().volume, 0.25f) << "the master volume applies at once";
}

TEST_F(AudioTest, AVoiceEndsOnceItsClipHasPlayedInUnscaledTime) {
    AudioSource* s = Source("Speaker");
    world.time().SetTimeScale(0);  // a paused game still finishes its sounds
    s->Play();
    // Four frames reach 0.08 s, just short of the clip's 0.1 s; the single frame further down
    // completes it.
    Frames(4);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.08f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Last().stopped);
    // With no main voice left, time() falls back to 0 and does not stay at the clip's end.
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, PausedVoicesDoNotAgeAndLoopsWrap) {
    AudioSource* once = Source("Once");
    AudioSource* looped = Source("Looped");
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    Frames(2);
    once->Pause();
    // These 0.2 s are twice the clip's length, so the voice would have ended here had it aged
    // while paused.
    Frames(10);
    once->UnPause();
    Frames(2);
    EXPECT_TRUE(once->isPlaying()) << "0.08 s played, 0.2 s of it paused";
    // The fifth unpaused frame (2 + 2 + 1) brings the voice to 0.1 s and ends it.
    Frames(1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    // The looped source was never paused, so it has aged through all 2 + 10 + 2 + 1 + 2 = 17
    // frames.
    Frames(2);
    EXPECT_NEAR(looped->time(), 0.04f, 1e-3f) << "17 frames: 0.34 s into a 0.1 s loop";
}

TEST_F(AudioTest, ListenerPauseHoldsEveryVoiceIncludingNewOnes) {
    AudioSource* a = Source("A");
    a->Play();
    AudioListener::SetPause(true);
    EXPECT_TRUE(Last().paused);
    AudioSource* b = Source("B");
    b->Play();
    EXPECT_TRUE(Last().paused) << "a voice started during the pause waits";
    // 0.4 s is four times the clip's length, so both voices outlive it only because the pause
    // stops their ageing.
    Frames(20);
    AudioListener::SetPause(false);
    for (auto& v : device.voices()) EXPECT_FALSE(v.paused);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapTheMainVoiceAndStopWithIt) {
    AudioSource* s = Source("Speaker");
    s->SetVolume(0.5f);
    s->SetLoop(true);
    s->Play();
    s->PlayOneShot(blip, 0.5f);
    s->PlayOneShot(blip);
    ASSERT_EQ(device.Playing().size(), 3u);
    // The source itself loops, so this shows that Start ignores the setting for one-shots.
    EXPECT_FALSE(device.voices()[1].loop) << "a one-shot never loops";
    // Source volume 0.5 times scale 0.5; the second one-shot uses the default scale 1 and keeps
    // 0.5.
    EXPECT_FLOAT_EQ(device.voices()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(device.voices()[2].volume, 0.5f);
    // One voice stops and one starts, so the number playing stays at three while the device's
    // records grow to four.
    s->Play();
    EXPECT_EQ(device.Playing().size(), 3u) << "restarting replaces the main voice only";
    s->Stop();
    EXPECT_TRUE(device.Playing().empty());
}

TEST_F(AudioTest, DisabledOrDestroyedSourcesStopTheirVoices) {
    enum class How { Destroy, DeactivateObject, DisableComponent, DestroyParent };
    for (How how : {How::Destroy, How::DeactivateObject, How::DisableComponent, How::DestroyParent}) {
        SCOPED_TRACE(static_cast<int>(how));
        GameObject* parent = world.CreateObject("Parent");
        // Held as a Ref because in the DestroyParent case the raw pointer is no longer valid by
        // the clean-up at the end of the loop.
        Ref<GameObject> parentRef(parent);
        AudioSource* s = Source("Speaker");
        s->transform()->SetParent(parent->transform());
        // A looping voice has no natural end, and the 0.1 s one-shot cannot finish within the
        // single frame below, so only the loss of the source can silence them.
        s->SetLoop(true);
        s->Play();
        s->PlayOneShot(blip);
        switch (how) {
        case How::Destroy: world.Destroy(s->gameObject()); break;
        case How::DeactivateObject: s->gameObject()->SetActive(false); break;
        case How::DisableComponent: s->SetEnabled(false); break;
        case How::DestroyParent: world.Destroy(parent); break;
        }
        Frames(1);
        EXPECT_TRUE(device.Playing().empty());
        EXPECT_TRUE(audio.voices().empty());
        world.Destroy(parentRef.Get());
        Frames(2);  // nothing is left pointing at the freed source
    }
}

TEST_F(AudioTest, DisabledSourcesRefuseToPlayAndPlayOnAwakeFiresOnEnable) {
    GameObject* o = world.CreateObject("Jingle");
    o->SetActive(false);
    // Added while the object is inactive, so OnEnable has not run and the default play on awake is
    // still to come.
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(blip);
    s->Play();
    EXPECT_TRUE(device.voices().empty());
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "play on awake";
    // Deactivating stops the voice through OnDisable; with play on awake off, nothing starts it
    // again on reactivation.
    s->SetPlayOnAwake(false);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, InstantiatedCopiesTakeSettingsNotVoices) {
    AudioSource* s = Source("Speaker");
    // Otherwise the copy would start a voice of its own when enabled, and the check that voices
    // are not copied would fail.
    s->SetPlayOnAwake(false);
    s->SetVolume(0.3f);
    s->Play();
    GameObject* copy = world.Instantiate(*s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    EXPECT_EQ(c->clip(), blip);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(device.Playing().size(), 1u);
}

// One row of the 3D mix table: where the source stands, how the listener is turned, and the volume
// and pan the device should receive.
struct SpatialCase {
    const char* name;
    Vector3 sourcePosition;
    float listenerYaw;  // degrees about up
    float spatialBlend;
    float volume, pan;
};

// Runs the fixture once per SpatialCase, each time with a fresh world and device.
class AudioSpatialTest : public AudioTest, public ::testing::WithParamInterface<SpatialCase> {};

TEST_P(AudioSpatialTest, VolumeFallsLinearlyBetweenMinAndMaxAndPanFollowsTheSide) {
    const SpatialCase& c = GetParam();
    GameObject* ears = world.CreateObject("Camera");
    ears->transform()->SetPosition({0, 0, 0});
    ears->transform()->SetEulerAngles({0, c.listenerYaw, 0});
    ears->AddComponent<AudioListener>();
    AudioSource* s = Source("Unit", {});
    s->SetSpatialBlend(c.spatialBlend);
    s->SetMinDistance(1);
    // With limits 1 and 11 the fade spans 10 units, so volume is (11 - distance) / 10 in between.
    s->SetMaxDistance(11);
    s->Play();
    // Moved after Play, so the expected mix can only come from Update following the new position.
    s->transform()->SetPosition(c.sourcePosition);
    Frames(1);
    EXPECT_NEAR(Last().volume, c.volume, 1e-4f);
    EXPECT_NEAR(Last().pan, c.pan, 1e-4f);
}

// Diagonal: (3, 0, 4) is 5 away, giving volume (11 - 5) / 10 = 0.6 and pan 3 / 5 = 0.6. Half
// blend: rolloff 0.5 is mixed halfway with full volume to 0.75, and pan 1 halves to 0.5. Turned
// around: a yaw of 180 degrees puts the same source on the left. In the 2D case blend 0 skips the
// distance and side altogether.
INSTANTIATE_TEST_SUITE_P(Cases, AudioSpatialTest,
                         ::testing::Values(SpatialCase{"insideMin", {0, 0, 0.5f}, 0, 1, 1, 0},
                                           SpatialCase{"halfwayRight", {6, 0, 0}, 0, 1, 0.5f, 1},
                                           SpatialCase{"halfwayLeft", {-6, 0, 0}, 0, 1, 0.5f, -1},
                                           SpatialCase{"beyondMax", {0, 0, 20}, 0, 1, 0, 0},
                                           SpatialCase{"ahead", {0, 0, 6}, 0, 1, 0.5f, 0},
                                           SpatialCase{"diagonal", {3, 0, 4}, 0, 1, 0.6f, 0.6f},
                                           SpatialCase{"turnedAround", {6, 0, 0}, 180, 1, 0.5f, -1},
                                           SpatialCase{"halfBlend", {6, 0, 0}, 0, 0.5f, 0.75f, 0.5f},
                                           SpatialCase{"twoD", {-100, 0, 0}, 0, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, WithoutAListenerThreeDSourcesPlayAsTwoD) {
    // At 100 units with the default limits 1 and 500, a listener at the origin would hear about
    // 0.8 of the volume, panned fully right, so the expected 1 and 0 show that no 3D mix took
    // place.
    AudioSource* s = Source("Unit", {100, 0, 0});
    s->SetSpatialBlend(1);
    s->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(Last().volume, 1);
    EXPECT_FLOAT_EQ(Last().pan, 0);
}

TEST_F(AudioTest, TheEnabledListenerNearestTheRootIsCurrent) {
    GameObject* rig = world.CreateObject("Rig");
    // A child of Rig, so its listener has depth 1, while Top and Sibling sit at depth 0.
    GameObject* deep = world.CreateObject("Deep", rig->transform());
    auto* inner = deep->AddComponent<AudioListener>();
    EXPECT_EQ(audio.currentListener(), inner);
    GameObject* top = world.CreateObject("Top");
    auto* outer = top->AddComponent<AudioListener>();
    EXPECT_EQ(audio.currentListener(), outer) << "nearer the root wins even when added later";
    auto* sibling = world.CreateObject("Sibling")->AddComponent<AudioListener>();
    EXPECT_EQ(audio.currentListener(), outer) << "among equals the first stays";
    outer->SetEnabled(false);
    // Sibling at depth 0 now beats the inner listener at depth 1, although inner registered first.
    EXPECT_EQ(audio.currentListener(), sibling);
    world.Destroy(sibling->gameObject());
    Frames(1);
    EXPECT_EQ(audio.currentListener(), inner);
    // Deactivating the parent also takes out the listener on its child, which was the last one
    // enabled.
    rig->SetActive(false);
    EXPECT_EQ(audio.currentListener(), nullptr);
}

TEST_F(AudioTest, ReplacingTheDeviceMovesPlayingVoices) {
    AudioSource* s = Source("Music");
    s->SetLoop(true);
    s->Play();
    NullAudioDevice other;
    audio.SetDevice(&other);
    EXPECT_TRUE(device.Playing().empty());
    ASSERT_EQ(other.Playing().size(), 1u);
    EXPECT_TRUE(other.Playing()[0].loop);
    // Also needed for clean-up: other is a local that dies at the end of this body, before the
    // fixture's destructor detaches the device.
    audio.SetDevice(&device);
    EXPECT_TRUE(other.Playing().empty());
}

TEST_F(AudioTest, TemplatesReadEveryFieldAndRejectBadOnes) {
    // The fixture's own Blip.wav lies at the folder's root; this copy sits where the template's
    // clip path looks for it.
    folder.Write("Sounds/Blip.wav", Wav(8000, 1, 16, 800));
    folder.WriteText("Prefabs/Speaker.json", R"({"name": "Speaker", "components": [{"type": "AudioSource",
        "clip": "Sounds/Blip", "volume": 0.5, "loop": true, "mute": false, "playOnAwake": true,
        "spatialBlend": 1, "minDistance": 2, "maxDistance": 30}]})");
    // Each entry breaks one rule: two values outside 0..1, a clip that does not exist, a
    // maxDistance below minDistance, and a key that no field reads.
    const std::pair<const char*, const char*> bad[] = {
        {"Volume", R"("volume": 1.5)"},
        {"Blend", R"("spatialBlend": -0.1)"},
        {"Clip", R"("clip": "Sounds/Missing")"},
        {"Range", R"("minDistance": 5, "maxDistance": 4)"},
        {"Misspelt", R"("volumn": 0.5)"},
    };
    for (auto& [name, field] : bad)
        folder.WriteText(std::string("Prefabs/Bad") + name + ".json",
                         std::string(R"({"name": "Bad", "components": [{"type": "AudioSource", )") + field + "}]}");
    world.resources().Mount(folder.dir());

    GameObject* o = world.Instantiate(*world.resources().LoadTemplateOrThrow("Prefabs/Speaker"));
    auto* s = o->GetComponent<AudioSource>();
    EXPECT_EQ(s->clip()->path, "Sounds/Blip");
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    EXPECT_TRUE(s->loop());
    EXPECT_FLOAT_EQ(s->spatialBlend(), 1);
    EXPECT_FLOAT_EQ(s->minDistance(), 2);
    EXPECT_FLOAT_EQ(s->maxDistance(), 30);
    // No Play call was made: the clip was already loaded when the new object's source became
    // enabled, so OnEnable started it.
    EXPECT_TRUE(s->isPlaying()) << "play on awake";
    EXPECT_TRUE(Last().loop);

    for (auto& [name, field] : bad) {
        std::string path = std::string("Prefabs/Bad") + name;
        // The error comes from loading the template, before any object is instantiated from it.
        EXPECT_THROW(world.resources().LoadTemplateOrThrow(path), DataError) << path;
    }
}

}  // namespace
}  // namespace engine::test
