// This device's id at the notification service: a random UUID made once and kept in its own file
// in the data folder, so it outlives sign-ins, logouts and a new local data record.
#pragma once
#include <filesystem>
#include <string>

namespace Quillmoor::Lanefall {

class NotificationDeviceId {
public:
    static constexpr const char* kFileName = "notificationDeviceId";

    // The id kept in `folder`; empty when there is none.
    static std::string Load(const std::filesystem::path& folder);
    // The id kept in `folder`, made and written there first when there is none (or it is not an
    // id). Empty when it can be neither read nor written: without a stable id there is no device.
    static std::string LoadOrCreate(const std::filesystem::path& folder);
    // 36 characters: hexadecimal digits in groups of 8-4-4-4-12, lower case.
    static bool IsId(const std::string& text);
};

}  // namespace Quillmoor::Lanefall
