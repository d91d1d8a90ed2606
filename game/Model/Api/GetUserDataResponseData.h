// The user's profile as the server keeps it; the last five strings each hold JSON text.
#pragma once
#include <cstdint>
#include <string>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct GetUserDataResponseData {
    std::string Email;
    std::string Username;
    // An int rather than a bool, as is NotificationsEnabled below.
    int Confirmed = 0;
    int Rank = 0;
    int Avatar = 0;
    int Coins = 0;
    int Gems = 0;
    int FreeSpinWheelAmount = 0;
    // Wider than the int fields around it: a 32-bit int stops at 2147483647, too small for Unix
    // time in milliseconds and, eventually, in seconds.
    std::int64_t LastAdSpinWheelDate = 0;
    int NotificationsEnabled = 0;
    // Decoding the answer yields this only as a string; its contents need a second parse. The
    // default is an empty string, which is not valid JSON text, so test for that before parsing.
    std::string Skills;
    std::string AvailableSkills;
    std::string Missions;
    std::string Achievements;
    std::string TutorialStatus;

    static const JsonFields<GetUserDataResponseData>& Fields() {
        // Names and fields are paired by hand. Swapping two entries of one type, such as Coins and
        // Gems, would compile and put each value in the other field.
        static const JsonFields<GetUserDataResponseData> fields{
            {"Email", &GetUserDataResponseData::Email},
            {"Username", &GetUserDataResponseData::Username},
            {"Confirmed", &GetUserDataResponseData::Confirmed},
            {"Rank", &GetUserDataResponseData::Rank},
            {"Avatar", &GetUserDataResponseData::Avatar},
            {"Coins", &GetUserDataResponseData::Coins},
            {"Gems", &GetUserDataResponseData::Gems},
            {"FreeSpinWheelAmount", &GetUserDataResponseData::FreeSpinWheelAmount},
            {"LastAdSpinWheelDate", &GetUserDataResponseData::LastAdSpinWheelDate},
            {"NotificationsEnabled", &GetUserDataResponseData::NotificationsEnabled},
            {"Skills", &GetUserDataResponseData::Skills},
            {"AvailableSkills", &GetUserDataResponseData::AvailableSkills},
            {"Missions", &GetUserDataResponseData::Missions},
            {"Achievements", &GetUserDataResponseData::Achievements},
            {"TutorialStatus", &GetUserDataResponseData::TutorialStatus},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
