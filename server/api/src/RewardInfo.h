// A RewardInfoConfig record (coins, gems, or a gift holding further rewards): checked when the
// configuration is read, summed with gifts expanded, and credited to a profile.
#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>
#include <soci/soci.h>

namespace Quillmoor::Lanefall::Api {

class RewardInfo {
public:
    struct Totals {
        long long coins = 0;
        long long gems = 0;
    };

    // Throws std::runtime_error naming the problem; `where` prefixes the message.
    static void Check(const nlohmann::json& reward, const std::string& where);
    // Coins and gems of a checked reward, nested gifts included.
    static Totals Sum(const nlohmann::json& reward);
    // Adds the totals to the user's balances; call inside the caller's write transaction.
    // Balances saturate at the column's 32-bit limit instead of failing the transaction.
    static void Credit(soci::session& sql, std::int64_t userId, const Totals& totals);
};

}  // namespace Quillmoor::Lanefall::Api
