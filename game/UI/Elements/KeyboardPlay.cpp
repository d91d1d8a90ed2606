/*
 * Plays the line-selection popup from the keyboard: digits 1 to 9 pick a game action, Q, W and E
 * pick the left, forward and right line, and Space opens the popup. The constructor registers one
 * handler per key, and the destructor unregisters them by the ids kept in _handlers. Every handler
 * asks Active() first, so the keys do nothing outside a started match.
 */
#include "game/UI/Elements/KeyboardPlay.h"

#include <string>
#include <string_view>

#include "game/App.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IInputManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/UI/Elements/GameActionItem.h"
#include "game/UI/Popup/SelectCharacterLinePopup.h"
#include "engine/platform/Input.h"

namespace Quillmoor::Lanefall {

namespace {
using Common::Direction;
constexpr const char* kPopup = "SelectCharacterLinePopup";
}  // namespace

// The popup is kept by reference and the managers by pointer, so all of them must outlive this
// object; the destructor still calls the input manager.
KeyboardPlay::KeyboardPlay(SelectCharacterLinePopup& popup) : _popup(popup) {
    _inputManager = &App::Get<IInputManager>();
    _gameplayManager = &App::Get<IGameplayManager>();
    _uiManager = &App::Get<IUIManager>();
    // The digit is captured by value, so each handler keeps its own number.
    for (int digit = 1; digit <= 9; ++digit)
        OnKeyDown(static_cast<int>(engine::DigitKey(digit)), [this, digit] { DigitKeyDownHandler(digit); });
    OnKeyDown(static_cast<int>(engine::KeyCode::Q), [this] { LineKeyDownHandler(Direction::Left); });
    OnKeyDown(static_cast<int>(engine::KeyCode::W), [this] { LineKeyDownHandler(Direction::Forward); });
    OnKeyDown(static_cast<int>(engine::KeyCode::E), [this] { LineKeyDownHandler(Direction::Right); });
    OnKeyDown(static_cast<int>(engine::KeyCode::Space), [this] { OpenKeyDownHandler(); });
}

KeyboardPlay::~KeyboardPlay() {
    for (int handler : _handlers) _inputManager->UnregisterInputHandler(handler);
}

void KeyboardPlay::OnKeyDown(int keyCode, std::function<void()> handler) {
    _handlers.push_back(_inputManager->RegisterInputHandler(Common::InputType::Keyboard, keyCode, nullptr, std::move(handler), nullptr, nullptr));
}

// The selection popup itself is left out of the check, so the keys keep working while it is open.
// Names are compared as string_view, because comparing plain char pointers would compare
// addresses.
bool KeyboardPlay::Active() const {
    auto* battle = _gameplayManager->GetController<BattleController>();
    if (!_gameplayManager->GamePlayStarted() || !battle || !battle->MatchStarted()) return false;
    // The pause menu, a notice or a question over the game keeps the keys from acting behind it.
    for (const char* other : kPopupOrder)
        if (std::string_view(other) != kPopup && _uiManager->IsPopupShown(other)) return false;
    return true;
}

void KeyboardPlay::DigitKeyDownHandler(int digit) {
    if (!Active()) return;
    const auto& items = _popup.GameActionsItems();
    // With four actions, key 4 selects items[3] and keys 5 to 9 do nothing.
    if (digit < 1 || digit > static_cast<int>(items.size())) return;
    App::SoundClick();
    _popup.SelectGameActionItem(items[digit - 1].get());
}

void KeyboardPlay::LineKeyDownHandler(Direction line) {
    if (Active()) _popup.SelectLineButtonOnClickHandler(line);
}

void KeyboardPlay::OpenKeyDownHandler() {
    // Active() ignores the selection popup, so one that is already open has to be caught here.
    if (!Active() || _uiManager->IsPopupShown<SelectCharacterLinePopup>()) return;
    auto* modes = _gameplayManager->GetController<ModesController>();
    auto mode = modes ? modes->CurrentMode() : nullptr;
    // Space does nothing while there is no mode or the mode has not started.
    if (!mode || !mode->ModeStarted()) return;
    const Direction side = mode->GetMainTemple() == mode->FirstTemple() ? Direction::Left : Direction::Right;
    _uiManager->DrawPopup<SelectCharacterLinePopup>(PopupMessage{side}, false);
    App::SoundClick();
}

}  // namespace Quillmoor::Lanefall
