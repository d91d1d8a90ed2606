/*
 * Builds the UI canvas with its pages and popups once, then shows and hides them for the rest of
 * the run. One page is current at a time, while open popups are kept in a list in the order they
 * opened, and the back button goes to the last of them. Showing and hiding popups passes through
 * ShowPopup and HidePopup, which keep that list, the running fades and a short request history in
 * step. App state changes pick the page, and language changes translate the screens again. Init
 * must run before anything else, and Dispose takes down what it built.
 */
#include "game/Managers/UIManager.h"

#include <algorithm>
#include <stdexcept>

#include "game/App.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IInputManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ILocalizationManager.h"
#include "game/UI/TextLocalizer.h"
#include "game/UI/ScreenTable.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr std::size_t kRequestLimit = 256;
constexpr const char* kCanvasTemplate = "Prefabs/UI/Canvas";

// The account forms and the offline notice appear and go at once: they are the screen's only
// content while they are up, and a fade would let a tap through to what is behind.
bool ShowsAtOnce(const std::string& popup) {
    return popup == ScreenName<SignInPopup>::value || popup == ScreenName<SignUpPopup>::value ||
           popup == ScreenName<ResetPasswordPopup>::value || popup == ScreenName<NetworkConnectionPopup>::value;
}
}  // namespace

UIManager::UIManager() = default;
UIManager::~UIManager() = default;

// The canvas comes first because the screens are its children. The events are subscribed last: a
// state change arriving before the pages exist would make SetPage throw.
void UIManager::Init() {
    _appStateManager = &App::Get<IAppStateManager>();
    _inputManager = &App::Get<IInputManager>();
    _dataManager = &App::Get<IDataManager>();
    _gameplayManager = &App::Get<IGameplayManager>();

    CreateCanvas();
    ApplyScreenMatch();

    _uiPages = CreatePages();
    for (auto& page : _uiPages) {
        page->Init();
        LocalizeScreen(page->Self());
    }
    _uiPopups = CreatePopups();
    for (auto& popup : _uiPopups) {
        popup->Init();
        LocalizeScreen(popup->Self());
    }
    _activePopups.clear();
    _languageChanged = App::Get<ILocalizationManager>().LanguageChangedEvent().Subscribe(
        [this](Common::Language) { LanguageChangedEventHandler(); });

    _appStateChanged = _appStateManager->AppStateChangedEvent().Subscribe(
        [this](Common::AppState state) { AppStateChangedEventHandler(state); });
    _backHandler = _inputManager->RegisterInputHandler(
        Common::InputType::Keyboard, static_cast<int>(engine::KeyCode::Escape), [this] { BackButtonOnInputUpHandler(); },
        nullptr, nullptr, nullptr);
}

// The canvas lives for the whole run, across scene loads: the screens are built on it once.
void UIManager::CreateCanvas() {
    auto& world = engine::World::Current();
    engine::GameObject* canvas = world.Find("Canvas");
    // Destroying an object may not take it out of the world at once, so a canvas on its way out
    // can still be found by name. Building on it would lose the screens with it.
    if (canvas && canvas->IsDestroying()) canvas = nullptr;
    if (!canvas) {
        auto source = App::Get<ILoadObjectsManager>().GetObjectByPath<engine::Template>(kCanvasTemplate);
        if (!source || !source->prototype) throw std::runtime_error(std::string(kCanvasTemplate) + ": the UI canvas does not load");
        canvas = world.Instantiate(*source);
        canvas->SetName("Canvas");
    }
    world.DontDestroyOnLoad(canvas);
    _canvas.Reset(canvas);
}

// Tall screens and tablets keep the reference width; wide phones keep its height.
void UIManager::ApplyScreenMatch() {
    // The values are remembered before the early return below, so Update calls this again only
    // when the screen changes, not every frame.
    auto& screen = engine::World::Current().Subsystem<engine::Screen>();
    _screenWidth = screen.width;
    _screenHeight = screen.height;
    _screenDpi = screen.dpi;
    _desktopWindow = screen.desktopWindow;
    auto* scaler = CanvasScaler();
    if (!scaler || screen.width <= 0) return;
    const float aspect = static_cast<float>(screen.height) / static_cast<float>(screen.width);
    // 0 matches the width, 1 the height. A 1920x1080 screen has 1080/1920 = 0.5625 and matches
    // height; 2048x1536 has 0.75 and matches width. A tablet matches width whatever its shape.
    scaler->matchWidthOrHeight = (aspect > 0.65f || screen.isTablet()) ? 0.0f : 1.0f;
}

void UIManager::Update() {
    auto& screen = engine::World::Current().Subsystem<engine::Screen>();
    if (screen.width != _screenWidth || screen.height != _screenHeight || screen.dpi != _screenDpi ||
        screen.desktopWindow != _desktopWindow)
        ApplyScreenMatch();
    // Pages and popups are updated whether shown or not, so each screen has to check for itself
    // whether it has anything to do.
    for (auto& page : _uiPages) page->Update();
    for (auto& popup : _uiPopups) popup->Update();
    // ShowPopup clears the flag and restarts this timer, so gestures count as ready again only
    // once the full delay has passed since the last popup was shown.
    if (!_readyToHandleGesture) {
        _timerToResetGesture -= engine::World::Current().time().deltaTime();
        if (_timerToResetGesture <= 0) {
            _timerToResetGesture = DelayBetweenGestureEvents;
            _readyToHandleGesture = true;
        }
    }
    _rateUsPrompt.Update();
}

// Input and events are cut off first, so no callback reaches a screen being taken down. Fades are
// killed before the popups are disposed because their completion uses this manager and the popup
// by plain pointer.
void UIManager::Dispose() {
    if (_backHandler >= 0 && _inputManager) _inputManager->UnregisterInputHandler(_backHandler);
    _backHandler = -1;
    _appStateChanged.Reset();
    _languageChanged.Reset();
    for (auto& [popup, fade] : _fades) fade.Kill();
    _fades.clear();
    for (auto& page : _uiPages) page->Dispose();
    for (auto& popup : _uiPopups) popup->Dispose();
    _activePopups.clear();
    // The screens live on the canvas and go with it: an App built after this one (a restart in the
    // same process) builds its own instead of finding these.
    if (auto* canvas = _canvas.Get()) {
        canvas->SetActive(false);
        engine::World::Current().Destroy(canvas);
    }
    _canvas.Reset(nullptr);
}

// Returns null for an unknown name and leaves the answer to the caller: ShowPopup throws,
// HidePopup does nothing and IsPopupShown says false.
IUIPopup* UIManager::FindPopup(const std::string& popup) const {
    for (auto& p : _uiPopups)
        if (popup == p->ScreenClass()) return p.get();
    return nullptr;
}

IUIElement* UIManager::FindPage(const std::string& page) const {
    for (auto& p : _uiPages)
        if (page == p->ScreenClass()) return p.get();
    return nullptr;
}

// Shows the popup, translates it and then fades it in. An unknown name throws before anything is
// recorded or changed.
void UIManager::ShowPopup(const std::string& name, std::any message, bool setMainPriority) {
    IUIPopup* popup = FindPopup(name);
    if (!popup) throw std::logic_error("DrawPopup: there is no popup " + name);
    Record({name, message, setMainPriority, false});
    // A popup fading out is taken back: its fade no longer hides it.
    if (auto fade = _fades.find(popup); fade != _fades.end()) {
        fade->second.Kill();
        _fades.erase(fade);
    }
    if (setMainPriority) popup->SetMainPriority();
    // An empty message selects the Show without arguments, so a popup can tell being opened
    // plainly from being given data.
    if (!message.has_value()) popup->Show();
    else popup->Show(message);
    // What Show built (list items) is translated too.
    LocalizeScreen(popup->Self());
    if (!ShowsAtOnce(name)) FadeScreen(*popup, true);
    // A popup shown again while open keeps its place and is not listed twice, so a single
    // HidePopup is enough to take it off the list.
    if (std::find(_activePopups.begin(), _activePopups.end(), popup) == _activePopups.end()) _activePopups.push_back(popup);
    _readyToHandleGesture = false;
    _timerToResetGesture = DelayBetweenGestureEvents;
    _inputManager->BlockGestures();
}

void UIManager::HidePopup(const std::string& name) {
    if (IUIPopup* popup = FindPopup(name)) HidePopup(*popup);
}

void UIManager::HidePopup(IUIPopup& popup) {
    auto open = std::find(_activePopups.begin(), _activePopups.end(), &popup);
    if (open == _activePopups.end()) {
        // Not open: it only goes (a fade already under way finishes it).
        if (!_fades.count(&popup)) popup.Hide();
        return;
    }
    // Taken off the list before the fade starts: from here IsPopupShown is false and the back
    // button goes to the popup below, even though this one is still visible for the length of the
    // fade.
    _activePopups.erase(open);
    Record({popup.ScreenClass(), {}, false, true});
    // Without a root object there is nothing to fade, and FadeScreen would return without ever
    // calling Hide, so the popup is hidden directly.
    if (ShowsAtOnce(popup.ScreenClass()) || !popup.Self()) popup.Hide();
    else FadeScreen(popup, false);
}

// Fades the popup's canvas group; it takes no input until the fade ends. A fade-out hides the
// popup when it completes.
void UIManager::FadeScreen(IUIPopup& popup, bool fadeIn) {
    engine::GameObject* self = popup.Self();
    if (!self) return;
    auto* group = self->GetComponent<engine::CanvasGroup>();
    if (!group) group = self->AddComponent<engine::CanvasGroup>();
    // Each popup has at most one fade. If an older one kept running, two tweens would write the
    // same alpha, and a late fade-out could hide a popup that had just been shown.
    if (auto running = _fades.find(&popup); running != _fades.end()) {
        running->second.Kill();
        _fades.erase(running);
    }
    group->alpha = fadeIn ? 0.0f : 1.0f;
    group->blocksRaycasts = false;
    // The tween holds a checked reference rather than the bare pointer, as the group can be
    // destroyed while the fade runs.
    engine::Ref<engine::CanvasGroup> target(group);
    IUIPopup* key = &popup;
    auto tween = engine::World::Current().tweens().Value(group->alpha, fadeIn ? 1.0f : 0.0f, FadeSeconds, [target](float alpha) {
        if (auto* g = target.Get()) g->alpha = alpha;
    });
    // Unscaled time keeps fades going while the world's time scale is 0, as when the tutorial
    // holds a training match; otherwise its popup would stay transparent and take no input.
    tween.SetTarget(self).SetUpdateUnscaled().OnComplete([this, target, key, fadeIn] {
        // The entry is removed before Hide runs, so _fades lists only fades still under way. Input
        // is given back after a fade-out too, leaving the group usable for the next showing.
        _fades.erase(key);
        if (auto* g = target.Get()) g->blocksRaycasts = true;
        if (!fadeIn) key->Hide();
    });
    _fades[key] = tween;
}

// Tells whether the popup is open, not whether it can be seen: one that is fading out already
// counts as closed.
bool UIManager::IsPopupShown(const std::string& name) const {
    IUIPopup* popup = FindPopup(name);
    return popup && std::find(_activePopups.begin(), _activePopups.end(), popup) != _activePopups.end();
}

std::vector<std::string> UIManager::ActivePopups() const {
    std::vector<std::string> names;
    for (auto* popup : _activePopups) names.emplace_back(popup->ScreenClass());
    return names;
}

// Without hideAll only the current page is hidden, which is enough while pages change through this
// method alone. The new page is translated after Show, so text that Show creates is covered as
// well.
void UIManager::SetPage(const std::string& name, bool hideAll) {
    if (hideAll) HideAllPages();
    else if (_currentPage) _currentPage->Hide();
    // The old page is already hidden here, so an unknown name throws with no page current.
    _currentPage = FindPage(name);
    if (!_currentPage) throw std::logic_error("SetPage: there is no page " + name);
    _currentPage->Show();
    LocalizeScreen(_currentPage->Self());
}

std::string UIManager::CurrentPage() const { return _currentPage ? _currentPage->ScreenClass() : std::string(); }

void UIManager::HideAllPages() {
    for (auto& page : _uiPages) page->Hide();
}

// Only these two states have a page of their own; any other leaves the current page up.
void UIManager::AppStateChangedEventHandler(Common::AppState state) {
    if (state == Common::AppState::Main) SetPage<MainPage>(false);
    else if (state == Common::AppState::Game) SetPage<GamePage>(false);
}

void UIManager::BackButtonOnInputUpHandler() {
    if (!_activePopups.empty()) {
        // The popup decides for itself what back means, and nothing beneath it sees the key. The
        // quit question and the pause popup are therefore reached only with no popup open.
        _activePopups.back()->OnBackButton();
        return;
    }
    switch (_appStateManager->AppState()) {
        case Common::AppState::Main:
            DrawPopup<QuestionPopup>(PopupMessage{std::string("Quit"), std::string("Do you really want to quit the game?"),
                                                  std::function<void(bool)>([](bool quit) {
                                                      if (quit) engine::World::Current().Subsystem<engine::Application>().Quit();
                                                  })},
                                     false);
            break;
        case Common::AppState::Game: {
            // Only a battle under way pauses: not the search, the loading or the countdown.
            auto* battle = _gameplayManager->GetController<BattleController>();
            if (_gameplayManager->GamePlayStarted() && battle && battle->MatchStarted()) DrawPopup<PausePopup>({}, false);
            break;
        }
        default:
            break;
    }
}

engine::GameObject* UIManager::Canvas() const { return _canvas.Get(); }

engine::CanvasScaler* UIManager::CanvasScaler() const {
    auto* canvas = _canvas.Get();
    return canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
}

// Popups are searched before pages; null means the name is unknown or the screen has no root.
engine::GameObject* UIManager::ScreenRoot(const std::string& screen) const {
    if (IUIPopup* popup = FindPopup(screen)) return popup->Self();
    if (IUIElement* page = FindPage(screen)) return page->Self();
    return nullptr;
}

// Screens are children of the canvas, so the canvas's child order is the draw order.
std::vector<std::string> UIManager::ActiveScreens() const {
    // Names come out from back to front. This reads the objects' own active flags, not
    // _activePopups, and passes over canvas children that belong to no screen.
    std::vector<std::string> names;
    auto* canvas = _canvas.Get();
    if (!canvas) return names;
    for (auto& child : canvas->children()) {
        if (!child->activeSelf()) continue;
        for (auto& page : _uiPages)
            if (page->Self() == child.get()) names.emplace_back(page->ScreenClass());
        for (auto& popup : _uiPopups)
            if (popup->Self() == child.get()) names.emplace_back(popup->ScreenClass());
    }
    return names;
}

void UIManager::LocalizeScreen(engine::GameObject* root) {
    if (!root) return;
    auto& localization = App::Get<ILocalizationManager>();
    TextLocalizer::Localize(*root, [&localization](const std::string& key) { return localization.GetTranslation(key); });
}

// Hidden screens are translated too, because they are built once and kept. Each is translated
// before its OnLanguageChanged, so text the screen composes itself is written last and stays.
void UIManager::LanguageChangedEventHandler() {
    for (auto& page : _uiPages) {
        LocalizeScreen(page->Self());
        page->OnLanguageChanged();
    }
    for (auto& popup : _uiPopups) {
        LocalizeScreen(popup->Self());
        popup->OnLanguageChanged();
    }
}

void UIManager::Record(PopupRequest request) {
    // Drops the oldest entry once the limit is reached: the 257th request pushes out the first, so
    // the history cannot grow through a long run.
    if (_requests.size() >= kRequestLimit) _requests.erase(_requests.begin());
    _requests.push_back(std::move(request));
}

// Gives copies, oldest first, of the recorded requests to show this popup. Hide requests are left
// out, and so are showings that have dropped out of the history.
std::vector<UIManager::PopupRequest> UIManager::DrawnPopups(const std::string& popup) const {
    std::vector<PopupRequest> out;
    for (auto& r : _requests)
        if (r.popup == popup && !r.hidden) out.push_back(r);
    return out;
}

}  // namespace Quillmoor::Lanefall
