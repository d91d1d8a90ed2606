// Analytics events the client reports (RegisterEvent): kept in the events table for later study,
// within a size limit per event and rate limits per user (per minute and per day), so that one
// client cannot grow the database without bound.
#pragma once
#include <cstdint>
#include <string>

#include "server/api/src/Clock.h"
#include "server/api/src/Database.h"
#include "server/api/src/RateLimiter.h"
#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {

class EventLog {
public:
    static constexpr std::size_t kMaxNameBytes = 64;

    EventLog(Database& database, const ServerSettings& settings, Clock clock);

    // `type` and `actionType` are enumeration names, `additionalData` JSON text (stored as it was
    // parsed, in compact form); throws ApiError when one is empty, too long or (the data) not
    // JSON, or when the user has reported too many events.
    void Record(std::int64_t userId, const std::string& type, const std::string& actionType,
                const std::string& additionalData);

private:
    Database& database_;
    const ServerSettings& settings_;
    RateLimiter rates_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
