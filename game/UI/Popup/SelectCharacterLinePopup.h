// The line selection of a match: the local user's game actions as a row of items (built when the
// mode starts, dropped when it ends), the selected action's overview with an amount from 1 to 10,
// its energy cost against the current energy, and the level's minimap with three line buttons for
// the local side. A line press performs the selected action there when it is ready and affordable,
// starts the shared cooldown on every action and closes the popup; otherwise it only plays the
// failed sound. Show() needs data (the side, not read). The keyboard plays it too (KeyboardPlay).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/Settings/Enumerators.h"
#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class CameraController;
class GameActionItem;
class IGameplayManager;
class ILoadObjectsManager;
class IUIManager;
class KeyboardPlay;
class LevelController;
class ModesController;
class Player;
class PlayerController;

class SelectCharacterLinePopup : public UIPopup {
public:
    static constexpr int kMinAmount = 1;
    static constexpr int kMaxAmount = 10;
    static constexpr float kActionFailedVolume = 0.35f;

    SelectCharacterLinePopup();
    ~SelectCharacterLinePopup() override;

    void Init() override;
    void Hide() override;
    // Forwards to the items while gameplay runs, whether the popup is open or not.
    void Update() override;
    void Dispose() override;
    void SetMainPriority() override {}
    // Escape does what the close button does.
    void OnBackButton() override { CloseButtonOnClickHandler(); }
    // The chosen action's title, description and figures in the new language.
    void OnLanguageChanged() override {
        if (_selectedGameActionItem) SelectGameActionItem(_selectedGameActionItem);
    }

    // A line button: Line_Left sends Left, Line_Right Right, Line_Center Forward.
    void SelectLineButtonOnClickHandler(Common::Direction direction);
    void CloseButtonOnClickHandler();
    void PlusButtonOnClickHandler();
    void MinusButtonOnClickHandler();
    // Selects the item (as its own tap does, without the click sound).
    void SelectGameActionItem(GameActionItem* item);

    const std::vector<std::shared_ptr<GameActionItem>>& GameActionsItems() const { return _gameActionsItems; }
    GameActionItem* SelectedGameActionItem() const { return _selectedGameActionItem; }
    int AmountSelected() const { return _amountSelected; }
    // The player the rules are checked for: the open popup's, or the local one while it is closed.
    std::shared_ptr<Player> MainPlayer() const;
    bool IsEnoughEnergyForSelectedGameAction() const;

protected:
    void Bind() override;
    void Fill() override;
    void FillWith(const std::any& data) override;

private:
    void ModeStartedEventHandler();
    void ModeEndedEventHandler();
    void FillItems();
    void ClearItems();
    void RefreshSelectedAmount(int amount, bool append);
    void EnergyValueChangedEventHandler();
    void RefreshAmountTextColor();
    void SetLineButtons(bool firstSide);

    IUIManager* _uiManager = nullptr;
    ILoadObjectsManager* _loadObjectsManager = nullptr;
    IGameplayManager* _gameplayManager = nullptr;
    LevelController* _levelController = nullptr;
    ModesController* _modesController = nullptr;
    PlayerController* _playerController = nullptr;
    CameraController* _cameraController = nullptr;

    engine::GameObject* _selectLineButtons[6] = {};
    engine::Image* _levelImage = nullptr;
    engine::Transform* _parentOfGameActionsItems = nullptr;
    engine::Text* _amountText = nullptr;
    engine::Text* _skillTitleText = nullptr;
    engine::Text* _skillDescriptionText = nullptr;
    engine::Text* _skillStatsText = nullptr;
    engine::Text* _energyValueText = nullptr;
    engine::Image* _skillPreviewImage = nullptr;

    std::vector<std::shared_ptr<GameActionItem>> _gameActionsItems;
    std::vector<engine::Subscription> _itemSubscriptions;
    bool _itemsPending = false;
    int _amountSelected = kMinAmount;
    GameActionItem* _selectedGameActionItem = nullptr;
    std::shared_ptr<Player> _mainPlayer;
    engine::Subscription _energyChanged;
    engine::Color _defaultAmountTextColor{1, 1, 1, 1};
    engine::Subscription _modeStarted;
    engine::Subscription _modeEnded;
    std::unique_ptr<KeyboardPlay> _keyboardPlay;
};

}  // namespace Quillmoor::Lanefall
