// A spin of the fortune wheel, free or paid for with an advertisement.
#pragma once
#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/AuthRequest.h"

namespace Quillmoor::Lanefall {

struct SpinWheelRequestData : AuthRequest {
    bool watchedAd = false;

    static const JsonFields<SpinWheelRequestData>& Fields() {
        static const JsonFields<SpinWheelRequestData> fields{
            {"token", AuthRequest::TokenOf<SpinWheelRequestData>()},
            {"watchedAd", &SpinWheelRequestData::watchedAd},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
