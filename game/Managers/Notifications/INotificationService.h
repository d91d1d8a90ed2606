// What the notifications manager needs of a desktop's notification service: whether one answers,
// and showing or taking back a notification. Every answer comes back from Pump(), on the caller's
// thread; nothing here blocks for the service.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Quillmoor::Lanefall {

class INotificationService {
public:
    virtual ~INotificationService() = default;

    // Opens the connection to the bus `address` names (the desktop session's for "session", none
    // for "none" or empty, else a D-Bus address) unless it is open already; false when there is
    // no bus to reach. A new address closes the connection to the old one.
    virtual bool Connect(const std::string& address) = 0;
    virtual bool Connected() const = 0;
    // Asks whether a notification service answers on the bus; `answer(reachable)` runs from a
    // later Pump() (at once with false when not connected).
    virtual void CheckService(std::function<void(bool reachable)> answer) = 0;
    // Shows a notification, in place of the one numbered `replaces` when that is not 0;
    // `shown(id)` gets the service's number for it (0 when it was not shown).
    virtual void Notify(const std::string& title, const std::string& body, std::uint32_t replaces,
                        std::function<void(std::uint32_t id)> shown) = 0;
    // Takes a shown notification back.
    virtual void Close(std::uint32_t id) = 0;
    // Reads what the bus sent and delivers the answers that are due.
    virtual void Pump() = 0;
};

}  // namespace Quillmoor::Lanefall
