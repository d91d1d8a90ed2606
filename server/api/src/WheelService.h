// The wheel of fortune: a spin is paid for by a free spin or, once those are spent, by a watched
// advertisement no sooner than adSpinWheelDelay after the last one. The server draws the element
// by its chance weight from a cryptographic source and credits its reward, gifts expanded.
#pragma once
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/api/src/Clock.h"
#include "server/api/src/Database.h"
#include "server/api/src/GameConfigStore.h"

namespace Quillmoor::Lanefall::Api {

class WheelService {
public:
    WheelService(Database& database, GameConfigStore& gameConfig, Clock clock);

    // SpinWheelResponseData {"Index": element id}; throws ApiError when the spin is not allowed.
    nlohmann::ordered_json Spin(std::int64_t userId, bool watchedAd);

    // The element a weighted draw picks; nullptr when no element has a positive chance.
    static const GameConfigStore::WheelElement* Draw(const std::vector<GameConfigStore::WheelElement>& wheel);

private:
    Database& database_;
    GameConfigStore& gameConfig_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
