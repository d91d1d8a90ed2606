// From a tap on a line button of the line selection to the unit's creation, in frames, headless
// through the engine's own loop: the press and the release arrive from the scripted input source
// like a finger's, and the frame in which the battle controller creates the unit is counted.
// Target: the unit appears in the frame that delivers the release (0 frames after it). Run it from
// the repository root or pass the balance file: bench_line_tap [config.json]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchSetup.h"
#include "game/App.h"
#include "game/GameTypes.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Gameplay/Simulation/AutoMatchRunner.h"
#include "game/Launcher.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Settings/Settings.h"
#include "game/UI/Elements/GameActionItem.h"
#include "game/UI/Popup/SelectCharacterLinePopup.h"
#include "engine/Engine.h"
#include "engine/backends/headless/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestDriver.h"

namespace fs = std::filesystem;
using namespace Quillmoor::Lanefall;

namespace {

constexpr int kTaps = 10;
constexpr const char* kLine = "Canvas/SelectCharacterLinePopup/Image_Map/Panel_LinesLeft/Line_Center";

template <class Until> bool RunUntil(engine::Engine& engine, AutoMatchRunner& runner, Until until, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
        if (until()) return true;
        if (!engine.RunFrame()) return false;
        runner.Step();
    }
    return until();
}

}  // namespace

int main(int argc, char** argv) {
    fs::path config = argc > 1 ? fs::path(argv[1]) : fs::path("server/config/game.json");
    if (!fs::is_regular_file(config)) {
        std::fprintf(stderr, "bench_line_tap: no configuration at %s (pass its path)\n", config.string().c_str());
        return 1;
    }
    fs::path dir = fs::temp_directory_path() / ("lanefall-bench-line-" + std::to_string(::getpid()));
    Settings::Set("connectivityCheckUrl", "");
    Settings::Set("apiEndpointUrl", "");
    const engine::EngineOptions o = bench::HeadlessOptions(dir / "data", 5);
    int worst = -1, best = 1 << 30, measured = 0;
    {
        engine::Engine engine(o);
        RegisterGameTypes(engine.world());
        LaunchOptions options;
        options.config = config;
        App::Create(options);
        engine.world().LoadScene("Main");
        AutoMatchRunner runner;
        // The services exist from the first frame on.
        engine.RunFrame();
        runner.Step();
        auto started = [] { return App::Get<IGameplayManager>().GetController<BattleController>()->MatchStarted(); };
        if (!RunUntil(engine, runner, started)) {
            std::fprintf(stderr, "bench_line_tap: the match did not start\n");
            return 1;
        }
        auto& gameplay = App::Get<IGameplayManager>();
        auto* battle = gameplay.GetController<BattleController>();
        auto& input = dynamic_cast<engine::ScriptedInput&>(engine.inputSource());
        auto& ui = App::Get<IUIManager>();
        // Counts the engine frames of the taps; a frame's input is delivered before its world tick.
        long long frames = 0;
        auto frameNow = [&] { return frames; };
        long long createdAt = -1;
        auto mode = gameplay.GetController<ModesController>()->CurrentMode();
        auto local = mode->GetMainPlayer();
        auto created = battle->UnitCreatedEvent().Subscribe([&](AIUnit*, Player* owner, Common::Direction) {
            if (owner == local.get() && createdAt < 0) createdAt = frameNow();
        });
        for (int tap = 0; tap < kTaps && gameplay.GamePlayStarted(); ++tap) {
            ui.DrawPopup<SelectCharacterLinePopup>(PopupMessage{Common::Direction::Left}, false);
            auto* popup = ui.GetPopup<SelectCharacterLinePopup>();
            // Open, faded in, affordable and past its cooldowns.
            local->Energy.SetMax(1000);
            RunUntil(engine, runner, [&] {
                local->Energy.SetValue(500);
                auto* group = popup->Self()->GetComponent<engine::CanvasGroup>();
                auto* item = popup->SelectedGameActionItem();
                return (!group || group->blocksRaycasts) && item && item->ReadyToUse();
            });
            const engine::Vector2 at = engine::UITestDriver::ScreenCenterOf(engine.world(), kLine);
            createdAt = -1;
            // The press comes with the next frame and the release with the one after it.
            input.Tap(at);
            const long long pressFrame = frameNow() + 1, releaseFrame = frameNow() + 2;
            for (int i = 0; i < 30 && createdAt < 0; ++i) {
                ++frames;
                engine.RunFrame();
                runner.Step();
            }
            if (createdAt < 0) {
                std::printf("tap %d: no unit within 30 frames of the release\n", tap);
                continue;
            }
            const int after = static_cast<int>(createdAt - releaseFrame);
            std::printf("tap %d: press frame %lld, release frame %lld, unit frame %lld (%d after the release)\n", tap, pressFrame,
                        releaseFrame, createdAt, after);
            worst = std::max(worst, after);
            best = std::min(best, after);
            ++measured;
        }
        engine.world().SendApplicationQuit();
    }
    fs::remove_all(dir);
    if (measured == 0) return 1;
    std::printf("tap_to_unit_frames_after_release best %d worst %d over %d taps\n", best, worst, measured);
    return 0;
}
