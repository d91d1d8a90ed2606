// Names of enumeration members, for JSON and logs: an enumeration reads from its member name
// (any letter case) or its numeric value, and writes as its name. Each enumeration lists its members
// once, in a specialisation of EnumNames<E> (see Enumerators.h).
#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Quillmoor::Lanefall::Common {

template <class E> struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised for every named enumeration with `static constexpr EnumEntry<E> entries[]` and
// `static constexpr std::string_view kName` (the enumeration's own name, for messages).
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

namespace detail {
constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace detail

// The member with this numeric value; values that are not listed never occur, so they are refused.
template <NamedEnum E> constexpr std::optional<E> EnumFromNumber(std::int64_t number) {
    for (const auto& entry : EnumNames<E>::entries)
        if (static_cast<std::int64_t>(entry.value) == number) return entry.value;
    return std::nullopt;
}

// The member named `text` (letter case ignored), or the member whose decimal value `text` is.
template <NamedEnum E> std::optional<E> EnumFromName(std::string_view text) {
    for (const auto& entry : EnumNames<E>::entries)
        if (detail::EqualsIgnoreCase(entry.name, text)) return entry.value;
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return EnumFromNumber<E>(number);
}

// The member's name; a value outside the list is written as its number.
template <NamedEnum E> std::string EnumName(E value) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.value == value) return std::string(entry.name);
    return std::to_string(static_cast<std::int64_t>(value));
}

}  // namespace Quillmoor::Lanefall::Common
