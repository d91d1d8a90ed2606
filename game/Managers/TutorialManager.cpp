#include "game/Managers/TutorialManager.h"

#include <algorithm>

#include "game/App.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Model/Json/JsonSerializer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

void TutorialManager::Init() {
    _gameplayManager = &App::Get<IGameplayManager>();
    _dataManager = &App::Get<IDataManager>();
    _loadObjectsManager = &App::Get<ILoadObjectsManager>();
    _uiManager = &App::Get<IUIManager>();
    _playerController = _gameplayManager->GetController<PlayerController>();
    if (App::Instance().Options().autoplay) _suppressed = true;
    LoadTutorialPoints();
}

// Each element is read on its own, so one that cannot be used costs only itself, with one line in
// the log saying why.
void TutorialManager::LoadTutorialPoints() {
    _tutorialPoints.clear();
    const std::string where = std::string(TutorialPath) + ": ";
    auto asset = _loadObjectsManager->GetObjectByPath<engine::TextAsset>(TutorialPath);
    if (!asset) {
        engine::Log::Error(where + "missing; no tutorial is shown");
        return;
    }
    auto list = JsonSerializer::Parse(asset->text);
    if (!list || !list->is_array()) {
        engine::Log::Error(where + "not a list of tutorial elements (" + (list ? "the document is no array" : list.error) +
                           "); no tutorial is shown");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string element = where + "element " + std::to_string(i);
        auto read = JsonSerializer::FromNode<TutorialElement>((*list)[i]);
        if (!read) {
            engine::Log::Warning(element + " skipped: " + read.error);
            continue;
        }
        if (std::find(GameTriggers.begin(), GameTriggers.end(), read->id) == GameTriggers.end()) {
            engine::Log::Warning(element + " skipped: the game has no trigger " + std::to_string(read->id));
            continue;
        }
        if (Find(read->id)) {
            engine::Log::Warning(element + " skipped: trigger " + std::to_string(read->id) + " has an element already");
            continue;
        }
        _tutorialPoints.push_back(std::move(*read));
    }
}

const TutorialElement* TutorialManager::Find(int id) const {
    for (const auto& element : _tutorialPoints)
        if (element.id == id) return &element;
    return nullptr;
}

bool TutorialManager::HasPassed(int id) const {
    const auto& status = _playerController->LocalData().tutorialStatus;
    if (!status) return false;
    return std::any_of(status->begin(), status->end(), [id](const TutorialPoint& p) { return p.id == id && p.passed; });
}

// The progress in the local data is the signed-in account's only once its profile has been read
// (the name tag arrives with it): before that it may be another account's, or none at all.
bool TutorialManager::CanShowToUser() const {
    if (_suppressed || !_playerController) return false;
    const User& user = _playerController->User();
    return user.IsLoggedIn && !user.NameTag.empty() && user.Id != PlayerController::OfflineUserId;
}

bool TutorialManager::OnlineMatchRuns() const {
    if (!_gameplayManager->GamePlayStarted()) return false;
    const auto* modes = _gameplayManager->GetController<ModesController>();
    return modes && modes->CurrentModeType() == Common::MatchType::Pvp;
}

void TutorialManager::CheckForTrigger(int id) {
    _triggers.push_back(id);
    if (!CanShowToUser() || HasPassed(id) || OnlineMatchRuns()) return;
    if (const TutorialElement* element = Find(id)) ShowTutorial(element);
}

void TutorialManager::ShowTutorial(const TutorialElement* element) {
    if (!element) {
        engine::Log::Warning("Tutorial is null. Cant show tutorial.");
        return;
    }
    // A popup put away by other means than its own buttons holds no other explanation back.
    if (_isShowingTutorial && !_opening && !_uiManager->IsPopupShown<TutorialPopup>()) _isShowingTutorial = false;
    if (_isShowingTutorial) return;
    _isShowingTutorial = true;
    // Nothing to read: passed at once, without a popup that would open only to close again.
    if (element->replicas.empty()) {
        FinishTutorial(*element);
        return;
    }
    _opening = *element;
}

void TutorialManager::Dispose() {
    if (_heldTimeScale) engine::World::Current().time().SetTimeScale(*_heldTimeScale);
    _heldTimeScale.reset();
}

// A trigger usually fires while the screen it belongs to is being drawn: the popup opens once that
// is done, so it is drawn above that screen and is the first the back button closes.
void TutorialManager::Update() {
    if (_opening) {
        auto element = std::move(*_opening);
        _opening.reset();
        _uiManager->DrawPopup<TutorialPopup>(PopupMessage{std::move(element)}, true);
    }
    HoldMatchWhileShown();
}

// Checked every frame rather than at show and finish: the popup can also go with the match's end
// or a change of state, and the match must never stay held after it.
void TutorialManager::HoldMatchWhileShown() {
    const bool shown = _isShowingTutorial && (_opening || _uiManager->IsPopupShown<TutorialPopup>());
    const bool hold = shown && _gameplayManager->GamePlayStarted() && !OnlineMatchRuns();
    auto& time = engine::World::Current().time();
    if (hold && !_heldTimeScale) {
        _heldTimeScale = time.timeScale();
        time.SetTimeScale(0);
    } else if (!hold && _heldTimeScale) {
        time.SetTimeScale(*_heldTimeScale);
        _heldTimeScale.reset();
    }
}

void TutorialManager::FinishTutorial(const TutorialElement& element) {
    if (!_isShowingTutorial) return;
    _opening.reset();
    if (_playerController) {
        auto& status = _playerController->LocalData().tutorialStatus;
        if (!status) status.emplace();
        auto point = std::find_if(status->begin(), status->end(), [&](const TutorialPoint& p) { return p.id == element.id; });
        if (point != status->end()) point->passed = true;
        else status->push_back({element.id, true});
        _dataManager->SaveData(Common::GameDataType::LocalData);
        _playerController->SetUserData(false);
    }
    _uiManager->HidePopup<TutorialPopup>();
    _isShowingTutorial = false;
    HoldMatchWhileShown();
}

}  // namespace Quillmoor::Lanefall
