// The envelope of every answer: whether the server did the call, and the call's result (on failure
// a text saying why).
#pragma once
#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

template <class T> struct ResponseData {
    bool status = false;
    T data{};

    static const JsonFields<ResponseData>& Fields() {
        static const JsonFields<ResponseData> fields{
            {"status", &ResponseData::status},
            {"data", &ResponseData::data},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall
