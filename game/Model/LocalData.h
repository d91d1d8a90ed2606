// The device-local record kept in the encrypted localData.dat: the remembered session and the
// user's device settings. Absent strings and lists are written as null, as the file always had them.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/TutorialPoint.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct LocalData {
    std::optional<std::string> email;
    std::optional<std::string> password;
    std::optional<std::string> id;
    std::optional<std::string> token;
    // Unix seconds.
    double tokenExpireDate = 0;
    bool isLoggedIn = false;
    // The constructor leaves it false; a first start (no file) sets it.
    bool isFirstAppStart = false;
    float musicVolume = 0.5f;
    float soundVolume = 0.35f;
    bool vibration = true;
    bool pushNotifications = false;
    std::optional<std::string> pushNotificationUserId;
    std::optional<std::vector<TutorialPoint>> tutorialStatus;
    bool appRated = false;
    // The settings' switch that makes the ads come back empty, as a network with nothing to show.
    bool adsNoFill = false;
    // The language the player chose in the settings; none until one is chosen.
    std::optional<Common::Language> language;
    // The graphics quality the player chose; Recommend follows the device.
    Common::QualityLevel qualityLevel = Common::QualityLevel::Recommend;

    bool operator==(const LocalData&) const = default;

    // The record used when there is no usable file.
    static LocalData FirstStart() {
        LocalData data;
        data.isLoggedIn = false;
        data.isFirstAppStart = true;
        return data;
    }

    static const JsonFields<LocalData>& Fields();
};

}  // namespace Quillmoor::Lanefall
