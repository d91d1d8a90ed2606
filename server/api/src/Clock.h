// The server's notion of "now" in Unix seconds; injected so tests can move time without waiting.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace Quillmoor::Lanefall::Api {

using Clock = std::function<std::int64_t()>;

inline Clock SystemClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

}  // namespace Quillmoor::Lanefall::Api
