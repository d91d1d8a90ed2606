// The page of a match: the two player panels, the wait and countdown before the battle, the match
// timer, the build information, the minimap, a floating health bar over every temple and unit on
// screen, the floating special-skill buttons over the local player's units, and the pause and
// line-selection buttons.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/UI/GamePage/MinimapMarkers.h"
#include "game/UI/UIPage.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class BattleController;
class CameraController;
class HudAnchor;
class IGameplayManager;
class IIdentifiableObject;
class ILoadObjectsManager;
class IObject;
class IUIManager;
class ModesController;
class PlayerController;
class PlayerInfoItem;
class UISpecialSkill;
class UIStatBar;

class GamePage : public UIPage {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/GamePage";

    GamePage();
    ~GamePage() override;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void OnLanguageChanged() override;
    // The page lives for the whole run; its parts go with it.
    void Dispose() override {}

    engine::RectTransform* MinimapImageTransform() const;

    // "Match will start in {0} seconds" with the whole seconds left, rounded up.
    static std::string CountdownText(float timeToStartMatch, const std::string& format = "Match will start in {0} seconds");
    // The remaining match time as "mm:ss".
    static std::string MatchTimerText(float matchTime);

    // The floating views now shown, for the tests and the benchmark.
    const UIStatBar* StatBarOf(const IObject* object) const;
    UISpecialSkill* SpecialSkillOf(const IObject* object) const;
    std::size_t StatBarCount() const { return _statBarsInView.size(); }
    std::size_t SpecialSkillCount() const { return _specialSkillsInView.size(); }
    PlayerInfoItem& MainPlayerInfo() const { return *_mainPlayerInfoItem; }
    PlayerInfoItem& OpponentPlayerInfo() const { return *_opponentPlayerInfoItem; }

protected:
    void Bind() override;

private:
    struct StatBarEntry {
        std::unique_ptr<UIStatBar> bar;
        // The sweep that last found the object registered.
        std::uint64_t seen = 0;
    };

    // What a registered object is as an IIdentifiableObject, found once per object rather than by a
    // cross-cast per object per frame. The weak handle tells a new object at a freed one's address.
    struct Identity {
        std::weak_ptr<IObject> object;
        IIdentifiableObject* identifiable = nullptr;
        std::uint64_t seen = 0;
    };

    // The transform of the object's scene object, or null.
    engine::Transform* TransformOf(const std::shared_ptr<IObject>& object);
    void ForgetIdentities(std::size_t registered);
    void ModeStartedEventHandler();
    bool FillPlayers();
    void ModeEndedEventHandler();
    void MatchStartedEventHandler();
    void PauseButtonOnClickHandler();
    void SelectLineButtonOnClickHandler();
    void UpdateCharactersViews();
    void UpdateMinimap();
    // Online, the start panel tells of the opponent's dropped connection until it is back.
    void ShowOpponentReconnecting();
    void ResetViews();
    void DropSpecialSkill(const IObject* object);
    void SetText(engine::Text& text, const std::string& value);

    IUIManager* _uiManager = nullptr;
    ILoadObjectsManager* _loadObjectsManager = nullptr;
    IGameplayManager* _gameplayManager = nullptr;
    BattleController* _battleController = nullptr;
    ModesController* _modesController = nullptr;
    CameraController* _cameraController = nullptr;
    PlayerController* _playerController = nullptr;

    engine::Ref<engine::Transform> _parentOfStatBars;
    engine::Ref<engine::Transform> _parentOfSpecialSkills;
    std::unordered_map<const IObject*, StatBarEntry> _statBarsInView;
    std::unordered_map<const IObject*, std::unique_ptr<UISpecialSkill>> _specialSkillsInView;
    std::vector<const IObject*> _uiIObjectComponentsToRemove;
    std::uint64_t _sweep = 0;
    std::unordered_map<const IObject*, Identity> _identities;
    std::uint64_t _frame = 0;
    std::vector<MinimapMarkers::Placed> _minimapObjects;
    bool _playersPending = false;

    engine::Ref<engine::Button> _pauseButton;
    engine::Ref<engine::Button> _selectLineButton;
    std::unique_ptr<PlayerInfoItem> _mainPlayerInfoItem;
    std::unique_ptr<PlayerInfoItem> _opponentPlayerInfoItem;
    engine::Ref<engine::GameObject> _panelOfMatchBegin;
    engine::Ref<engine::Text> _infoOfMatchText;
    engine::Ref<engine::Text> _appInfoText;
    engine::Ref<engine::Text> _matchTimerText;
    engine::Ref<engine::RectTransform> _minimapImageTransform;
    std::unique_ptr<MinimapMarkers> _minimapMarkers;
    engine::Rect _minimapView{}, _minimapReal{};

    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Quillmoor::Lanefall
