// Reading enumerations from template fields by name ("MiddleCenter", "Filled"), with an error that
// lists the accepted names.
#pragma once
#include <string>

#include "engine/core/JsonReader.h"
#include "engine/ui/UIDraw.h"

namespace engine {

template <class E>
struct EnumName {
    const char* name;
    E value;
};

// Leaves `out` untouched when the key is absent; fails the load for a name not in `names`.
template <class E, std::size_t N>
void ReadEnum(const JsonReader& reader, const char* key, E& out, const EnumName<E> (&names)[N]) {
    if (!reader.Has(key)) return;
    std::string text;
    reader.Read(key, text);
    std::string accepted;
    for (const auto& n : names) {
        if (text == n.name) {
            out = n.value;
            return;
        }
        accepted += accepted.empty() ? n.name : std::string(", ") + n.name;
    }
    reader.Fail(key, "unknown value \"" + text + "\" (expected " + accepted + ")");
}

inline constexpr EnumName<TextAnchor> kTextAnchorNames[] = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},   {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight},
};

// Where an anchor sits along each axis, 0..1 from the left and from the top.
inline Vector2 AnchorFactors(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
