/*
 * Decides when the player gets a desktop notification and asks for the permission to send them. An
 * ask runs from connecting to the bus, through the service check and the player's question, to one
 * callback. Update pumps the service, then, while permitted, watches the focus, the free spin and
 * the system messages; what it finds goes through Notify, which sends only while the game is out
 * of focus. Answers can arrive late, so the callbacks check _alive, and those of an ask also
 * compare _request.
 */
#include "game/Managers/NotificationsManager.h"

#include <algorithm>
#include <utility>

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/Managers/Notifications/FreedesktopNotifications.h"
#include "game/Managers/Notifications/NotificationDeviceId.h"
#include "game/Model/Api/GetMessagesResponseData.h"
#include "game/Settings/Settings.h"
#include "game/Tools/InternalTools.h"
#include "game/UI/NotificationTexts.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace Quillmoor::Lanefall {

namespace {
// Fills the first placeholder only: "{0} joined" with "Mia" gives "Mia joined". A text without one
// comes back unchanged.
std::string Format(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

bool Focused() { return engine::Application::Current().isFocused(); }

// "session" (the desktop's), "none", or a D-Bus address; read at every use, so a changed
// setting takes effect at the next ask or notification.
std::string BusAddress() { return Settings::Get("notificationBusAddress"); }
}  // namespace

NotificationsManager::NotificationsManager() = default;
NotificationsManager::~NotificationsManager() = default;

void NotificationsManager::Init() {
    // The bus is only reached when asked for the permission or for a notification.
    _service = std::make_unique<FreedesktopNotifications>();
    // A first run has no id yet; UserChanged ignores the empty string, and Grant makes the id
    // later.
    UserChanged(NotificationDeviceId::Load(engine::Application::Current().persistentDataPath()));
}

bool NotificationsManager::Connect() { return _service && _service->Connect(BusAddress()); }

// Destroying the service drops its outstanding answers without running them, and an open ask ends
// without its callback being called.
void NotificationsManager::Dispose() {
    _messagesArrived.Reset();
    _question.Drop();
    _permissionCallback = nullptr;
    _service.reset();
    _player = nullptr;
}

// Null until the controller exists. The event is subscribed to in the same step that finds the
// player, so repeated calls do not subscribe twice.
PlayerController* NotificationsManager::Player() {
    // The gameplay manager makes its controllers after this service's Init.
    if (!_player) {
        _player = App::Get<IGameplayManager>().GetController<PlayerController>();
        if (_player)
            _messagesArrived = _player->GetMessagesSuccessEvent().Subscribe(
                [this](const GetMessagesResponseData& data) { GetMessagesSuccessEventHandler(data); });
    }
    return _player;
}

void NotificationsManager::UserChanged(const std::string& userId) {
    if (!userId.empty()) _userId = userId;
}

// The stored id has to equal this device's, so a record made with another id does not count as
// permission. Reads _player directly, which is why callers run Player() first.
bool NotificationsManager::Permitted() const {
    if (!_player || _userId.empty()) return false;
    const LocalData& data = _player->LocalData();
    return data.pushNotifications && data.pushNotificationUserId && *data.pushNotificationUserId == _userId;
}

void NotificationsManager::AskForNotificationPermission(std::function<void(bool granted, std::string userId)> callback) {
    // An ask still open gives way to the new one.
    if (_permissionCallback) Answer(false);
    _question.Drop();
    _permissionCallback = std::move(callback);
    // Raised before Connect, because changing the bus fails the old pending calls on the spot, and
    // their answers must already count as outdated.
    const int request = ++_request;
    if (!Connect()) {
        Answer(false);
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _service->CheckService([this, alive, request](bool reachable) {
        if (!alive.lock() || request != _request) return;
        if (reachable) AskPlayer(request);
        else Answer(false);
    });
}

void NotificationsManager::AskPlayer(int request) {
    std::weak_ptr<bool> alive = _alive;
    _question.Ask(NotificationTexts::kPermissionTitle, NotificationTexts::kPermissionQuestion,
                  [this, alive, request](bool yes) {
                      if (!alive.lock() || request != _request) return;
                      if (yes) Grant();
                      else Answer(false);
                  });
}

// An empty id leaves the previous _userId in place, so the answer depends on `id` and not on the
// member.
void NotificationsManager::Grant() {
    const std::string id = NotificationDeviceId::LoadOrCreate(engine::Application::Current().persistentDataPath());
    UserChanged(id);
    // A yes without a device id to send to is no permission at all.
    Answer(!id.empty());
}

// The callback is moved out before it runs, so it is called at most once and may itself start a
// new ask.
void NotificationsManager::Answer(bool granted) {
    auto callback = std::move(_permissionCallback);
    _permissionCallback = nullptr;
    if (callback) callback(granted, granted ? _userId : std::string());
}

void NotificationsManager::Update() {
    if (_service) _service->Pump();
    _question.Update();
    // Pumping and the question come before this test, since an ask has to progress without a
    // permission. The reset makes a later grant start afresh: if the game is out of focus by then,
    // the next frame counts as the player leaving.
    if (!Player() || !Permitted()) {
        _spinWaiting = false;
        _wasFocused = true;
        return;
    }
    const bool focused = Focused();
    if (focused && !_wasFocused) TakeBackShown();
    // What the messages hold when the player leaves is not news.
    if (!focused && _wasFocused) _lastSystemMessageId = -1;
    _wasFocused = focused;
    WatchSpin(focused);
    PollMessages(focused);
}

void NotificationsManager::Notify(Kind kind, const std::string& titleKey, const std::string& body) {
    if (Focused() || !Player() || !Permitted() || !Connect()) return;
    std::weak_ptr<bool> alive = _alive;
    // Passing the last id of this kind replaces that notification rather than adding another. A
    // failed one reports 0 and leaves the stored id alone.
    _service->Notify(LocalizationExtension::Localize(titleKey), body, _shown[kind], [this, alive, kind](std::uint32_t id) {
        if (alive.lock() && id != 0) _shown[kind] = id;
    });
}

void NotificationsManager::TakeBackShown() {
    if (!_service) return;
    for (const auto& [kind, id] : _shown) _service->Close(id);
    _shown.clear();
}

void NotificationsManager::NotifyOpponentFound(const std::string& opponentName) {
    Notify(Kind::OpponentFound, NotificationTexts::kOpponentFoundTitle,
           Format(LocalizationExtension::Localize(NotificationTexts::kOpponentFoundBody), opponentName));
}

// Notifies on the change from not ready to ready, so a spin that was ready all along stays quiet.
// A change seen while the game has focus is used up silently.
void NotificationsManager::WatchSpin(bool focused) {
    const User& user = _player->User();
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    if (!user.IsLoggedIn || !config) {
        _spinWaiting = false;
        return;
    }
    const std::int64_t now = _clock ? _clock() : Helpers::InternalTools::GetTimestamp();
    // With a last spin at 1000 and a delay of 300, the spin is not ready at 1299 and ready at
    // 1300.
    const bool ready = user.FreeSpinWheelAmount > 0 || user.LastAdSpinWheelDate + config->adSpinWheelDelay <= now;
    if (!ready) {
        _spinWaiting = true;
        return;
    }
    if (!_spinWaiting) return;
    _spinWaiting = false;
    if (!focused) Notify(Kind::SpinReady, NotificationTexts::kSpinReadyTitle, LocalizationExtension::Localize(NotificationTexts::kSpinReadyBody));
}

void NotificationsManager::PollMessages(bool focused) {
    const User& user = _player->User();
    // In front, the messages popup polls while the player looks at it.
    if (focused || !user.IsLoggedIn || user.Token.empty()) {
        // Zero makes the first frame out of focus poll at once, which also fetches the baseline
        // for the system messages.
        _pollTimer = 0;
        return;
    }
    _pollTimer -= engine::World::Current().time().unscaledDeltaTime();
    if (_pollTimer > 0) return;
    _pollTimer = MessagesPollSeconds;
    _player->GetMessages();
}

// Only the newest unseen message is shown, however many arrived. After a first answer with ids 3
// and 5 the mark is 5 and nothing shows; a later 6 and 7 show just 7. Another user starts over at
// -1.
void NotificationsManager::GetMessagesSuccessEventHandler(const GetMessagesResponseData& data) {
    const std::string& user = _player->User().Id;
    if (user != _messagesUser) {
        _messagesUser = user;
        _lastSystemMessageId = -1;
    }
    const MessageData* newest = nullptr;
    for (const MessageData& message : data.System)
        if (message.Id > _lastSystemMessageId && (!newest || message.Id > newest->Id)) newest = &message;
    // The first answer only says what was there already.
    const bool first = _lastSystemMessageId < 0;
    // An empty first answer moves the mark from -1 to 0, so the next message counts as news
    // instead of as the baseline. The mark moves in focus too, so messages received then are not
    // announced later.
    _lastSystemMessageId = std::max(_lastSystemMessageId, newest ? newest->Id : 0);
    if (first || !newest || Focused()) return;
    Notify(Kind::SystemMessage, NotificationTexts::kSystemMessageTitle, newest->Message);
}

}  // namespace Quillmoor::Lanefall
