// The headless Engine wires the null audio device and the scripted input into its frame loop.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/tests/TestSounds.h"
#include "engine/backends/headless/NullAudioDevice.h"
#include "engine/backends/headless/ScriptedInput.h"

namespace engine::test {
namespace {

TEST(HeadlessAudioInput, ScriptedQuitEndsTheRunAndVoicesEndInEngineFrames) {
    TempFolder folder;
    folder.Write("Sounds/Blip.wav", Wav(8000, 1, 16, 800));  // 0.1 s
    EngineOptions options;
    options.headless = true;
    options.fixedStep = 0.02f;
    options.resourceRoots = {folder.dir()};
    Engine engine(options);
    auto* script = dynamic_cast<ScriptedInput*>(&engine.inputSource());
    auto* device = dynamic_cast<NullAudioDevice*>(&engine.audioDevice());
    ASSERT_NE(script, nullptr);
    ASSERT_NE(device, nullptr);

    auto* source = engine.world().CreateObject("Speaker")->AddComponent<AudioSource>();
    // The clip is named relative to the resource root and without its extension; the file behind
    // it is the Blip.wav written above.
    source->SetClip(engine.world().resources().Load<AudioClip>("Sounds/Blip"));
    ASSERT_TRUE(source->clip());
    source->Play();
    script->Quit(7);
    // Frames count from 0 and the quitting frame is still completed, so a quit in frame 7 makes
    // Run return 8, well short of the 100 allowed.
    EXPECT_EQ(engine.Run(100), 8);
    EXPECT_TRUE(engine.QuitRequested());
    // The device keeps an ended voice in its list and marks it stopped, so the one sound can still
    // be found after the run.
    ASSERT_EQ(device->voices().size(), 1u);
    EXPECT_TRUE(device->voices()[0].stopped) << "0.1 s of sound is over after 8 frames of 0.02 s";
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine::test
