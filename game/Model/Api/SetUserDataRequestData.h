// Profile fields the client writes; skills and tutorialStatus hold JSON text.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/AuthRequest.h"

namespace Quillmoor::Lanefall {

struct SetUserDataRequestData : AuthRequest {
    // Must already be serialised, because the table treats it as plain text.
    std::string skills;
    int avatar = 0;
    std::string pushNotificationUserId;
    // An int to match NotificationsEnabled in GetUserDataResponseData.
    int notificationsEnabled = 0;
    std::string tutorialStatus;

    static const JsonFields<SetUserDataRequestData>& Fields() {
        // No field is optional, so a fresh record's empty strings and zeros look the same as
        // values set on purpose. Fill in every field, including those that are not changing.
        static const JsonFields<SetUserDataRequestData> fields{
            {"token", AuthRequest::TokenOf<SetUserDataRequestData>()},
            {"skills", &SetUserDataRequestData::skills},
            {"avatar", &SetUserDataRequestData::avatar},
            {"pushNotificationUserId", &SetUserDataRequestData::pushNotificationUserId},
            {"notificationsEnabled", &SetUserDataRequestData::notificationsEnabled},
            {"tutorialStatus", &SetUserDataRequestData::tutorialStatus},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
