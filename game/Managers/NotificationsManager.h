// Push notifications on a desktop: the freedesktop notification service on the session bus
// (FreedesktopNotifications). The permission is the player's Yes to an in-game question, asked
// only when a service answers on the bus; no bus or no service is a refusal. The device's id is
// a stable id kept in the data folder (NotificationDeviceId).
//
// With the permission given on this device (the local data's switch on and its id this device's),
// the game notifies while its window is not focused: when the wheel's countdown to the next spin
// runs out, when a system message arrives (the manager asks for the messages every
// MessagesPollSeconds while unfocused; the messages popup polls while it is open), and when the
// online search finds an opponent (NotifyOpponentFound). A notification of a kind replaces the
// last one of that kind, and the ones shown are taken back when the window gets the focus again.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/Managers/Interfaces/INotificationsManager.h"
#include "game/Managers/Notifications/INotificationService.h"
#include "game/UI/Popup/PendingQuestion.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class PlayerController;
struct GetMessagesResponseData;

class NotificationsManager : public INotificationsManager {
public:
    static constexpr float MessagesPollSeconds = 30.0f;
    enum class Kind { SpinReady, SystemMessage, OpponentFound };

    NotificationsManager();
    ~NotificationsManager() override;

    // Reads the kept device id. The bus is the one the "notificationBusAddress" setting names when
    // it is needed: "session" (the desktop's), "none", or a D-Bus address.
    void Init() override;
    // Pumps the bus, settles the permission question, and watches the wheel and the messages.
    void Update() override;
    void Dispose() override;
    void AskForNotificationPermission(std::function<void(bool granted, std::string userId)> callback) override;
    void NotifyOpponentFound(const std::string& opponentName) override;

    // The device's id at the service, as last reported; empty until one is known.
    const std::string& UserId() const { return _userId; }
    // The service's number of the notification of that kind on screen; 0 when there is none.
    std::uint32_t ShownId(Kind kind) const {
        auto it = _shown.find(kind);
        return it == _shown.end() ? 0 : it->second;
    }
    // The permission given on this device and not withdrawn since.
    bool Permitted() const override;
    // Unix seconds used for the wheel's countdown (the system clock unless replaced).
    void SetClock(std::function<std::int64_t()> clock) { _clock = std::move(clock); }

private:
    bool Connect();
    void UserChanged(const std::string& userId);
    void AskPlayer(int request);
    void Grant();
    void Answer(bool granted);
    void Notify(Kind kind, const std::string& titleKey, const std::string& body);
    void TakeBackShown();
    void WatchSpin(bool focused);
    void PollMessages(bool focused);
    void GetMessagesSuccessEventHandler(const GetMessagesResponseData& data);
    PlayerController* Player();

    std::unique_ptr<INotificationService> _service;
    std::string _userId;
    std::function<void(bool, std::string)> _permissionCallback;
    // Numbers the asks, so an answer to an ask that was given up on is ignored.
    int _request = 0;
    PendingQuestion _question;
    std::map<Kind, std::uint32_t> _shown;
    bool _wasFocused = true;
    // The wheel had a countdown running; its end is what is notified.
    bool _spinWaiting = false;
    float _pollTimer = 0;
    // The newest system message seen for `_messagesUser`; -1 before the first answer since the
    // window went away.
    int _lastSystemMessageId = -1;
    std::string _messagesUser;
    std::function<std::int64_t()> _clock;
    PlayerController* _player = nullptr;
    engine::Subscription _messagesArrived;
    // Answers from the bus that arrive after this manager is gone do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Quillmoor::Lanefall
