/*
 * Runs a board of three chat tabs kept in a map by message target. Update counts a timer down and
 * asks the player controller for messages; the answer comes back through an event and is handed to
 * the tabs. The toggles and code callers both change tabs through SwitchTab, which keeps the shown
 * panel, the current type and the lit toggle in step.
 */
#include "game/UI/Popup/MessagesPopup.h"

#include <utility>

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/UI/Elements/DirectChatTab.h"
#include "game/UI/Elements/GlobalChatTab.h"
#include "game/UI/Elements/SystemChatTab.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr int kTutorialTrigger = 12;
constexpr float kTabSoundVolume = 0.25f;
using Target = Common::MessageTargetType;
}  // namespace

void MessagesPopup::Init() {
    UIPopup::Init();
    auto& player = *App::Get<IGameplayManager>().GetController<PlayerController>();
    _chatTabs[Target::Direct] = std::make_unique<DirectChatTab>(Parts().Object("Panel_Content_Direct"));
    _chatTabs[Target::Global] = std::make_unique<GlobalChatTab>(Parts().Object("Panel_Content_Global"), player);
    _chatTabs[Target::System] = std::make_unique<SystemChatTab>(Parts().Object("Panel_Content_System"));
    // All start hidden, because SwitchTab hides only the tab it leaves and shows only the one it
    // enters.
    for (auto& [type, tab] : _chatTabs) tab->Hide();
    _subscriptions.push_back(player.GetMessagesSuccessEvent().Subscribe([this](const GetMessagesResponseData& data) { GetMessagesSuccessEventHandler(data); }));
    _subscriptions.push_back(player.SendMessageSuccessEvent().Subscribe([this](const MessageData& message) {
        for (auto& [type, tab] : _chatTabs) tab->SendMessageSuccessEventHandler(message);
    }));
    // A logout always ends on the sign-in popup, and a new sign-in is a new user's board.
    _subscriptions.push_back(App::Get<IUIManager>().PopupDrawnEvent().Subscribe([this](const std::string& popup, const std::any&) {
        if (popup == ScreenName<SignInPopup>::value) ClearTabs();
    }));
    _subscriptions.push_back(player.SignInSuccessEvent().Subscribe([this] { ClearTabs(); }));
}

void MessagesPopup::Dispose() {
    // The handlers walk the tabs, so they are cut off before the tabs are disposed.
    _subscriptions.clear();
    for (auto& [type, tab] : _chatTabs) tab->Dispose();
    _chatTabs.clear();
    UIPopup::Dispose();
}

void MessagesPopup::Bind() {
    Parts().OnClick("Panel_Top/Button_Close", [] {
        App::SoundClick();
        App::Get<IUIManager>().HidePopup<MessagesPopup>();
    });
    Parts().OnToggle("Panel_Top/Toggle_Direct", [this](bool on) { ToggleOnValueChangedHandler(Target::Direct, on); });
    Parts().OnToggle("Panel_Top/Toggle_Global", [this](bool on) { ToggleOnValueChangedHandler(Target::Global, on); });
    Parts().OnToggle("Panel_Top/Toggle_System", [this](bool on) { ToggleOnValueChangedHandler(Target::System, on); });
}

void MessagesPopup::Fill() {
    // Zero makes the next Update ask at once instead of waiting out a delay left from the last
    // opening.
    _refreshMessagesTimer = 0;
    // Unknown holds until the first switch; later openings keep the tab that was last chosen.
    if (_currentTabType == Target::Unknown) SwitchTab(Target::Global);
    App::Get<ITutorialManager>().CheckForTrigger(kTutorialTrigger);
}

void MessagesPopup::Update() {
    if (!IsShown()) return;
    _refreshMessagesTimer -= engine::World::Current().time().deltaTime();
    if (_refreshMessagesTimer <= 0) {
        GetMessages();
        // Set to the full delay, with no overshoot carried over: 0.02 s left and a frame of 0.03 s
        // ask now, and the next request is due 5 s later.
        _refreshMessagesTimer = DelayToRefreshMessages;
    }
    for (auto& [type, tab] : _chatTabs) tab->Update();
}

// Null for a type without a tab, such as Unknown, which lets SwitchTab run when nothing is shown
// yet.
ChatTab* MessagesPopup::Tab(Common::MessageTargetType tab) const {
    auto it = _chatTabs.find(tab);
    return it == _chatTabs.end() ? nullptr : it->second.get();
}

void MessagesPopup::SwitchTab(Common::MessageTargetType tab) {
    if (ChatTab* current = Tab(_currentTabType)) current->Hide();
    _currentTabType = tab;
    if (ChatTab* next = Tab(tab)) next->Show();
    // A switch made from code (not by a tap) still lights the tab's own toggle; the one turned on
    // first, so the group never sees none on.
    const std::pair<Target, const char*> toggles[] = {
        {Target::Direct, "Panel_Top/Toggle_Direct"}, {Target::Global, "Panel_Top/Toggle_Global"}, {Target::System, "Panel_Top/Toggle_System"}};
    // Set without notifying, so lighting a toggle does not come back in through
    // ToggleOnValueChangedHandler.
    for (const auto& [type, path] : toggles)
        if (type == tab) Parts().Get<engine::Toggle>(path).SetIsOnWithoutNotify(true);
    for (const auto& [type, path] : toggles)
        if (type != tab) Parts().Get<engine::Toggle>(path).SetIsOnWithoutNotify(false);
    App::Get<ISoundManager>().PlaySound(Common::SoundType::UIClick, kTabSoundVolume);
}

void MessagesPopup::ToggleOnValueChangedHandler(Common::MessageTargetType tab, bool on) {
    // A tap reports both the toggle going off and the one going on; only the latter switches. The
    // current tab is skipped, so it is not shown again with another click sound.
    if (on && tab != _currentTabType) SwitchTab(tab);
}

void MessagesPopup::GetMessages() { App::Get<IGameplayManager>().GetController<PlayerController>()->GetMessages(); }

void MessagesPopup::GetMessagesSuccessEventHandler(const GetMessagesResponseData& data) {
    // Hidden tabs get the answer too, so they are up to date when switched to.
    for (auto& [type, tab] : _chatTabs) tab->RefreshMessages(data);
}

void MessagesPopup::ClearTabs() {
    for (auto& [type, tab] : _chatTabs) tab->Clear();
}

}  // namespace Quillmoor::Lanefall
