// A position. It is written as three decimal texts (NetworkVector3String, made with
// Tools::SmartRoundFormat) and read as numbers (NetworkVector3Float; the reader takes a coordinate
// as a JSON number or as a text holding a decimal number).
#pragma once
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

template <class T> struct NetworkVector3 {
    T x{};
    T y{};
    T z{};

    static constexpr auto Fields() {
        return std::tuple{RecordField{"x", &NetworkVector3::x}, RecordField{"y", &NetworkVector3::y},
                          RecordField{"z", &NetworkVector3::z}};
    }
    bool operator==(const NetworkVector3&) const = default;
};

using NetworkVector3String = NetworkVector3<std::string>;

struct NetworkVector3Float : NetworkVector3<float> {
    static constexpr auto Fields() { return NetworkVector3<float>::Fields(); }
    // Any three-component vector type that is built from (x, y, z).
    template <class Vector> explicit operator Vector() const { return Vector{x, y, z}; }
};

}  // namespace Quillmoor::Networking
