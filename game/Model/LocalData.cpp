/*
 * Ties the keys of the device-local record to its members, so a key missing from an older file
 * leaves that member's default in place.
 */
#include "game/Model/LocalData.h"

namespace Quillmoor::Lanefall {

const JsonFields<LocalData>& LocalData::Fields() {
    // Keys must differ by more than letter case, or building this list throws std::logic_error on
    // the first call. Renaming one makes values stored under the old key ignored.
    static const JsonFields<LocalData> fields{
        {"email", &LocalData::email},
        {"password", &LocalData::password},
        {"id", &LocalData::id},
        {"token", &LocalData::token},
        {"tokenExpireDate", &LocalData::tokenExpireDate},
        {"isLoggedIn", &LocalData::isLoggedIn},
        {"isFirstAppStart", &LocalData::isFirstAppStart},
        {"musicVolume", &LocalData::musicVolume},
        {"soundVolume", &LocalData::soundVolume},
        {"vibration", &LocalData::vibration},
        {"pushNotifications", &LocalData::pushNotifications},
        {"pushNotificationUserId", &LocalData::pushNotificationUserId},
        {"tutorialStatus", &LocalData::tutorialStatus},
        {"appRated", &LocalData::appRated},
        {"adsNoFill", &LocalData::adsNoFill},
        {"language", &LocalData::language},
        {"qualityLevel", &LocalData::qualityLevel},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall
