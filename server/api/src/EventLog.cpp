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

EventLog::EventLog(Database& database, const ServerSettings& settings, Clock clock)
    : database_(database), settings_(settings), rates_(clock), clock_(std::move(clock)) {}

void EventLog::Record(std::int64_t userId, const std::string& type, const std::string& actionType,
                      const std::string& additionalData) {
    CheckName(type, "type");
    CheckName(actionType, "actionType");
    // The client serializes a missing object as null; store it as such.
    const std::string text = additionalData.empty() ? "null" : additionalData;
    if (text.size() > settings_.usageLimits.eventMaxBytes) throw ApiError("additionalData is too long");
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) throw ApiError("additionalData is not JSON");
    const std::string data = parsed.dump();
    const long long id = userId;
    const long long now = clock_();
    PooledSession sql(database_);
    const std::string user = std::to_string(id);
    if (!rates_.Take(sql, "events:" + user, settings_.usageLimits.eventsPerUser) ||
        !rates_.Take(sql, "events-day:" + user, settings_.usageLimits.eventsPerUserPerDay))
        throw ApiError("too many events, try again later");
    sql << "INSERT INTO events (user_id, event_type, action_type, additional_data, created_at)"
           " VALUES (:u, :e, :a, :d, :t)",
        soci::use(id), soci::use(type), soci::use(actionType), soci::use(data), soci::use(now);
}

}  // namespace Quillmoor::Lanefall::Api
