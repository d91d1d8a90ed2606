// Analytics events the client reports (RegisterEvent): kept in the events table for later study.
#pragma once
#include <cstdint>
#include <string>

#include "server/api/src/Clock.h"
#include "server/api/src/Database.h"

namespace Quillmoor::Lanefall::Api {

class EventLog {
public:
    static constexpr std::size_t kMaxNameBytes = 64;
    static constexpr std::size_t kMaxDataBytes = 4096;

    EventLog(Database& database, Clock clock);

    // `type` and `actionType` are enumeration names, `additionalData` JSON text; throws ApiError
    // when one is empty, too long or (the data) not JSON.
    void Record(std::int64_t userId, const std::string& type, const std::string& actionType,
                const std::string& additionalData);

private:
    Database& database_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
