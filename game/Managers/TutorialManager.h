// One-time tutorial steps. The explanations ("Data/tutorial") are loaded at start; a trigger the
// game reports shows its explanation in the tutorial popup unless the user has passed it, and a
// finished or skipped explanation is marked passed in the local data and on the server.
//
// Explanations are shown only to someone who can read them and whose progress is known: a signed-in
// account whose profile (and with it the tutorial progress) has arrived from the server. The
// built-in user of runs without a server counts as having finished the tutorial: it has no account
// to keep progress in, so anything else would show every step on every run; and an automatic run
// (`--autoplay`) shows none, as nobody is at the controls to read them.
//
// A training match stands still while an explanation is on screen (the world's time scale is 0, so
// the battle's frame time, its delayed actions and animations wait; the popup runs on unscaled
// time) and goes on when it is passed. An online match cannot wait for one player: while one runs
// no explanation is shown, and its steps stay unpassed for a later training match.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Model/TutorialElement.h"

namespace Quillmoor::Lanefall {

class IDataManager;
class IGameplayManager;
class ILoadObjectsManager;
class IUIManager;
class PlayerController;

class TutorialManager : public ITutorialManager {
public:
    static constexpr const char* TutorialPath = "Data/tutorial";
    // Every trigger id the game reports, from its screens and battle elements.
    static constexpr std::array<int, 13> GameTriggers{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    void Init() override;
    // Opens the popup of the explanation shown this frame.
    void Update() override;
    // Lets a held match go.
    void Dispose() override;
    void CheckForTrigger(int id) override;
    void ShowTutorial(const TutorialElement* element) override;
    void FinishTutorial(const TutorialElement& element) override;

    // The explanations in file order; elements that could not be used are left out.
    const std::vector<TutorialElement>& TutorialPoints() const { return _tutorialPoints; }
    // Every trigger reported since start, in order, whatever it showed.
    const std::vector<int>& Triggers() const { return _triggers; }
    bool IsShowingTutorial() const { return _isShowingTutorial; }
    // A training match is held still by an explanation on screen.
    bool HoldsMatch() const { return _heldTimeScale.has_value(); }
    // While suppressed, triggers are recorded and nothing is shown (automatic runs, and tests of
    // other screens, which are not about the tutorial).
    void SetSuppressed(bool suppressed) { _suppressed = suppressed; }

private:
    void LoadTutorialPoints();
    const TutorialElement* Find(int id) const;
    bool HasPassed(int id) const;
    bool CanShowToUser() const;
    bool OnlineMatchRuns() const;
    // Holds the training match while the popup is up, and lets it go once it is not.
    void HoldMatchWhileShown();

    IGameplayManager* _gameplayManager = nullptr;
    IDataManager* _dataManager = nullptr;
    ILoadObjectsManager* _loadObjectsManager = nullptr;
    IUIManager* _uiManager = nullptr;
    PlayerController* _playerController = nullptr;
    std::vector<TutorialElement> _tutorialPoints;
    bool _isShowingTutorial = false;
    // Shown, and its popup not open yet.
    std::optional<TutorialElement> _opening;
    bool _suppressed = false;
    // The time scale the held match had, given back when it goes on.
    std::optional<float> _heldTimeScale;
    std::vector<int> _triggers;
};

}  // namespace Quillmoor::Lanefall
