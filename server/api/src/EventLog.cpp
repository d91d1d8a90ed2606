#include "server/api/src/EventLog.h"

#include <nlohmann/json.hpp>

#include "server/api/src/ApiError.h"
#include "server/api/src/PooledSession.h"

namespace Quillmoor::Lanefall::Api {

namespace {
void CheckName(const std::string& value, const char* what) {
    if (value.empty() || value.size() > EventLog::kMaxNameBytes) throw ApiError(std::string(what) + " is empty or too long");
    for (unsigned char c : value)
        if (!std::isalnum(c) && c != '_') throw ApiError(std::string(what) + " is not a name");
}
}  // namespace

EventLog::EventLog(Database& database, Clock clock) : database_(database), clock_(std::move(clock)) {}

void EventLog::Record(std::int64_t userId, const std::string& type, const std::string& actionType,
                      const std::string& additionalData) {
    CheckName(type, "type");
    CheckName(actionType, "actionType");
    // The client serializes a missing object as null; store it as such.
    const std::string data = additionalData.empty() ? "null" : additionalData;
    if (data.size() > kMaxDataBytes) throw ApiError("additionalData is too long");
    if (!nlohmann::json::accept(data)) throw ApiError("additionalData is not JSON");
    const long long id = userId;
    const long long now = clock_();
    PooledSession sql(database_);
    sql << "INSERT INTO events (user_id, event_type, action_type, additional_data, created_at)"
           " VALUES (:u, :e, :a, :d, :t)",
        soci::use(id), soci::use(type), soci::use(actionType), soci::use(data), soci::use(now);
}

}  // namespace Quillmoor::Lanefall::Api
