/*
 * Turns a wish to ask for a rating into a question at a quiet moment. Prompt only sets _wanted;
 * Update waits until the screen is calm, clears the wish and hands the question to _question.
 * Answer stores the flag that Answered reads, which stops later prompts at their first check.
 */
#include "game/UI/Popup/RateUsPrompt.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Settings/Settings.h"
#include "engine/platform/Application.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr const char* kTitle = "Rate Lanefall";
constexpr const char* kQuestion = "Enjoying Lanefall? Would you rate it on the store page?";

LocalData* Data() {
    auto* player = App::Get<IGameplayManager>().GetController<PlayerController>();
    return player ? &player->LocalData() : nullptr;
}
}  // namespace

bool RateUsPrompt::Answered() {
    const LocalData* data = Data();
    // Without a player controller there is no local data to keep an answer in, so the question
    // counts as answered.
    return !data || data->appRated;
}

bool RateUsPrompt::Calm() {
    if (App::Get<IAppStateManager>().AppState() != Common::AppState::Main) return false;
    const auto screens = App::Get<IUIManager>().ActiveScreens();
    return screens.size() == 1 && screens.front() == ScreenName<MainPage>::value;
}

void RateUsPrompt::Prompt() {
    if (Answered() || _question.Waiting()) return;
    // Asking to rate with nowhere to go would only annoy.
    if (!engine::Application::IsOpenableURL(Settings::Get("storePageUrl"))) return;
    _wanted = true;
}

void RateUsPrompt::Update() {
    _question.Update();
    if (!_wanted || _question.Waiting()) return;
    // The answer may have been stored since Prompt set the wish, so it is checked again before
    // asking.
    if (Answered()) {
        _wanted = false;
        return;
    }
    if (!Calm()) return;
    _wanted = false;
    _question.Ask(kTitle, kQuestion, [this](bool rate) { Answer(rate); });
}

void RateUsPrompt::Answer(bool rate) {
    // Yes and no both set the flag, and it is saved before the link can take the player out of the
    // game.
    if (LocalData* data = Data()) data->appRated = true;
    App::Get<IDataManager>().SaveData(Common::GameDataType::LocalData);
    if (rate) engine::Application::Current().OpenURL(Settings::Get("storePageUrl"));
}

}  // namespace Quillmoor::Lanefall
