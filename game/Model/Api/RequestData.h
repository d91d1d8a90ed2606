// The envelope of every request: the call's name and its payload. An empty payload is written as
// null (GetGameConfig sends none).
#pragma once
#include <optional>
#include <string>

#include "game/Model/Api/ApiRequestData.h"
#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

template <class T> struct RequestData : ApiRequestData {
    std::optional<T> data;

    RequestData() = default;
    explicit RequestData(T payload) : data(std::move(payload)) {}

    static const JsonFields<RequestData>& Fields() {
        static const JsonFields<RequestData> fields{
            {"api", static_cast<std::string RequestData::*>(&ApiRequestData::api)},
            {"data", &RequestData::data},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
