// The message board: global messages everyone reads, direct messages between two players, and
// system messages from the operator. Also keeps the players' online flag.
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "server/api/src/Clock.h"
#include "server/api/src/Database.h"
#include "server/api/src/RateLimiter.h"
#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {

class MessageService {
public:
    MessageService(Database& database, const ServerSettings& settings, Clock clock);

    // GetMessagesResponseData: the latest messages of each kind, oldest first; Direct holds
    // those sent to or by the caller.
    nlohmann::ordered_json Get(std::int64_t userId);
    // SendMessageResponseData with the stored MessageData; `targetType` "Global" or "Direct"
    // (then `target` is the receiver's id). Throws ApiError, also when the sender has sent
    // usageLimits.messagesPerUser messages in the current window.
    nlohmann::ordered_json Send(std::int64_t userId, const std::string& message, const std::string& targetType,
                                const std::string& target);
    // The operator's message to everyone; returns its id. Throws ApiError for an empty or long text.
    std::int64_t AddSystem(const std::string& message);
    void SetOnline(std::int64_t userId, bool online);

private:
    std::string CheckedText(const std::string& message) const;

    Database& database_;
    const ServerSettings& settings_;
    RateLimiter rates_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
