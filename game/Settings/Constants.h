// Settings fixed at build time. The two deployment values (the token decoder key and the push
// service's application id) are read from the settings file instead, so none is hard-wired.
#pragma once
#include <string>

#include "game/Settings/Settings.h"

namespace Quillmoor::Lanefall {

struct Constants {
    // The local data file is stored encrypted.
    static constexpr bool DataEncrypted = true;
    // Seconds of countdown between match registration and battle start.
    static constexpr int TimeToBeginMatch = 5;
    // Seconds after which an online room with no opponent is closed.
    static constexpr float TimeToCloseEmptyRoom = 60.0f;
    // Handed to the token decoder; signature checks are off there, so it never changes the result.
    static std::string ServerSecretKey() { return Settings::Get("tokenDecoderKey"); }
    static std::string PushServiceAppId() { return Settings::Get("pushServiceAppId"); }
    // Engine layer of user-interface objects; camera gestures are ignored over it.
    static constexpr int UILayer = 5;
    // Animation state and parameter names.
    static constexpr const char* Idle = "Idle";
    static constexpr const char* Walk = "Walk";
    static constexpr const char* Attack = "Attack";
    static constexpr const char* Hit = "Hit";
    static constexpr const char* ForwardSpeed = "ForwardSpeed";
    static constexpr const char* Death = "Death";
    static constexpr const char* Knock = "Knock";
    // Engine layer name of tall scenery.
    static constexpr const char* HighEnvironmentLayer = "HighEnvironment";
    // Seconds between refreshes of the message list.
    static constexpr float DelayToRefreshMessages = 5.0f;
    // The online mode is offered in mode selection.
    static constexpr bool PVPModeActive = true;
    // User id of the computer opponent, and the id meaning that no user is known.
    static constexpr const char* AIUserId = "1";
    static constexpr const char* UnknownUserId = "-1";
};

}  // namespace Quillmoor::Lanefall
