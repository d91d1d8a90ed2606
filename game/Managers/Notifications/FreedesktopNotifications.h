// The desktop's notification service: org.freedesktop.Notifications on a D-Bus bus, through
// libdbus on a private connection that the game's main thread pumps once a frame. The session
// bus is never started on demand: a desktop without one has no notifications.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/Managers/Notifications/INotificationService.h"

struct DBusConnection;
struct DBusMessage;
struct DBusPendingCall;

namespace Quillmoor::Lanefall {

class FreedesktopNotifications : public INotificationService {
public:
    static constexpr const char* kAppName = "Lanefall";
    // A service that has not answered by then counts as absent.
    static constexpr std::chrono::seconds kReplyPatience{10};

    FreedesktopNotifications() = default;
    ~FreedesktopNotifications() override;
    FreedesktopNotifications(const FreedesktopNotifications&) = delete;
    FreedesktopNotifications& operator=(const FreedesktopNotifications&) = delete;

    bool Connect(const std::string& address) override;
    bool Connected() const override;
    void CheckService(std::function<void(bool reachable)> answer) override;
    void Notify(const std::string& title, const std::string& body, std::uint32_t replaces,
                std::function<void(std::uint32_t id)> shown) override;
    void Close(std::uint32_t id) override;
    void Pump() override;

    // The bus address that Connect's `address` stands for; empty when there is no bus.
    static std::string ResolveAddress(const std::string& address);

private:
    struct Pending {
        DBusPendingCall* call = nullptr;
        std::chrono::steady_clock::time_point deadline;
        // The reply, or null for an error, a timeout or a lost connection.
        std::function<void(DBusMessage* reply)> done;
    };

    // Sends a call to the service; `done` runs from Pump. False when it could not be sent.
    bool Call(DBusMessage* message, std::function<void(DBusMessage* reply)> done);
    void Disconnect();
    // Readies a text for the service: valid UTF-8, and escaped when the service reads markup.
    std::string Text(const std::string& text) const;

    DBusConnection* _connection = nullptr;
    // The resolved address of the open connection.
    std::string _address;
    std::vector<Pending> _pending;
    bool _bodyMarkup = false;
    // The address whose absence was last logged, so a desktop without a bus says so once.
    std::string _warned;
};

}  // namespace Quillmoor::Lanefall
