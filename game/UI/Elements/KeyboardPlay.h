// Keyboard play of a match on a desktop: 1-9 select the N-th game action, Q / W / E send it down the
// left / centre / right line of the local side with the current amount (the line buttons' rules and
// sounds, whether the line selection is open or not), Space opens the line selection as the game
// page's line button does. Escape is the UI manager's back button, which closes the open popup.
// Keys act only while the battle runs and no other popup is open over the game.
#pragma once
#include <functional>
#include <vector>

#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class IGameplayManager;
class IInputManager;
class IUIManager;
class SelectCharacterLinePopup;

class KeyboardPlay {
public:
    // Registers the keys with the game's input manager; unregisters them when destroyed.
    explicit KeyboardPlay(SelectCharacterLinePopup& popup);
    ~KeyboardPlay();
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    // A battle under way with nothing but the game page or the line selection on top.
    bool Active() const;
    void DigitKeyDownHandler(int digit);
    void LineKeyDownHandler(Common::Direction line);
    void OpenKeyDownHandler();

private:
    void OnKeyDown(int keyCode, std::function<void()> handler);

    SelectCharacterLinePopup& _popup;
    IInputManager* _inputManager = nullptr;
    IGameplayManager* _gameplayManager = nullptr;
    IUIManager* _uiManager = nullptr;
    std::vector<int> _handlers;
};

}  // namespace Quillmoor::Lanefall
