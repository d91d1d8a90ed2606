// The outcome of reading a record from text: the value, or an error text that names the field path
// ("characters[0].maxHealth: expected an integer, got a string"). Reading never throws.
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace Quillmoor::Lanefall {

template <class T> struct ParseResult {
    std::optional<T> value;
    std::string error;

    static ParseResult Success(T v) { return ParseResult{std::move(v), {}}; }
    static ParseResult Failure(std::string message) { return ParseResult{std::nullopt, std::move(message)}; }

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const& { return *value; }
    T& operator*() & { return *value; }
    T&& operator*() && { return std::move(*value); }
    const T* operator->() const { return &*value; }
    T* operator->() { return &*value; }
};

}  // namespace Quillmoor::Lanefall
