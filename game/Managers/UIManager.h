// Pages and popups: creates every screen once at start-up on the canvas (which outlives scene
// loads), switches the page with the application state, draws and hides popups with a short fade,
// keeps the stack of open popups, and turns the back button (Escape) into closing the top popup,
// asking to quit, or pausing. A popup drawn again while open stays listed once; one drawn again
// while fading out stays shown.
// Every screen's labels go through the localization table: when a screen is built and each time it
// is shown, its labels show their template texts' translations (TextLocalizer); when the language
// changes, every screen's labels are translated again and each screen sets its own texts again.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Settings/Enumerators.h"
#include "game/UI/Popup/RateUsPrompt.h"
#include "engine/core/Tween.h"

namespace Quillmoor::Lanefall {

class IAppStateManager;
class IInputManager;
class IDataManager;
class IGameplayManager;

class UIManager : public IUIManager {
public:
    static constexpr float DelayBetweenGestureEvents = 0.5f;
    static constexpr float FadeSeconds = 0.25f;

    struct PopupRequest {
        std::string popup;
        std::any message;
        bool setMainPriority = false;
        bool hidden = false;  // a HidePopup request
    };

    UIManager();
    ~UIManager() override;

    void Init() override;
    void Update() override;
    void Dispose() override;

    using IUIManager::DrawPopup;
    using IUIManager::HidePopup;
    using IUIManager::IsPopupShown;
    using IUIManager::SetPage;
    void HidePopup(const std::string& popup) override;
    bool IsPopupShown(const std::string& popup) const override;
    void SetPage(const std::string& page, bool hideAll) override;
    std::string CurrentPage() const override;
    void HideAllPages() override;
    bool ReadyToHandleGesture() const override { return _readyToHandleGesture; }
    engine::GameObject* ScreenRoot(const std::string& screen) const override;
    std::vector<std::string> ActiveScreens() const override;
    engine::GameObject* Canvas() const override;
    engine::CanvasScaler* CanvasScaler() const override;
    // Asks to rate the game once the menu is calm, unless this device answered already (RateUsPrompt).
    void PromtRateUs() override { _rateUsPrompt.Prompt(); }

    // The popups drawn and not yet hidden, the top one last.
    std::vector<std::string> ActivePopups() const;
    // What was asked of the manager, oldest first (the last 256 requests).
    const std::vector<PopupRequest>& Requests() const { return _requests; }
    std::vector<PopupRequest> DrawnPopups(const std::string& popup) const;
    // What the back button (Escape) does; public so tests and scripts can press it.
    void BackButtonOnInputUpHandler();

protected:
    void ShowPopup(const std::string& popup, std::any message, bool setMainPriority) override;
    IUIPopup* FindPopup(const std::string& popup) const override;
    IUIElement* FindPage(const std::string& page) const override;

private:
    void CreateCanvas();
    void ApplyScreenMatch();
    void HidePopup(IUIPopup& popup);
    void FadeScreen(IUIPopup& popup, bool fadeIn);
    void AppStateChangedEventHandler(Common::AppState state);
    void Record(PopupRequest request);
    // Translates the screen's labels into the current language.
    void LocalizeScreen(engine::GameObject* root);
    void LanguageChangedEventHandler();

    IAppStateManager* _appStateManager = nullptr;
    IInputManager* _inputManager = nullptr;
    IDataManager* _dataManager = nullptr;
    IGameplayManager* _gameplayManager = nullptr;

    std::vector<std::unique_ptr<IUIElement>> _uiPages;
    std::vector<std::unique_ptr<IUIPopup>> _uiPopups;
    std::vector<IUIPopup*> _activePopups;
    std::map<IUIPopup*, engine::TweenHandle> _fades;
    IUIElement* _currentPage = nullptr;
    engine::Ref<engine::GameObject> _canvas;
    float _timerToResetGesture = DelayBetweenGestureEvents;
    bool _readyToHandleGesture = true;
    int _screenWidth = 0, _screenHeight = 0;
    float _screenDpi = 0;
    bool _desktopWindow = false;
    int _backHandler = -1;
    engine::Subscription _appStateChanged;
    engine::Subscription _languageChanged;
    std::vector<PopupRequest> _requests;
    RateUsPrompt _rateUsPrompt;
};

}  // namespace Quillmoor::Lanefall
