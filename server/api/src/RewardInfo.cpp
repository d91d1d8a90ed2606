#include "server/api/src/RewardInfo.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "server/api/src/RequestReader.h"

namespace Quillmoor::Lanefall::Api {

namespace {
using nlohmann::json;

enum class Kind { Coin, Gem, Gift, Bad };

// The client reads enumerations by name or by number.
Kind KindOf(const json* type) {
    if (!type) return Kind::Bad;
    if (*type == "Coin" || *type == 0) return Kind::Coin;
    if (*type == "Gem" || *type == 1) return Kind::Gem;
    if (*type == "Gift" || *type == 2) return Kind::Gift;
    return Kind::Bad;
}

// Gifts inside gifts are allowed, but not without end.
constexpr int kMaxDepth = 4;

void CheckAt(const json& reward, const std::string& where, int depth) {
    if (!reward.is_object()) throw std::runtime_error(where + " is not an object");
    if (depth > kMaxDepth) throw std::runtime_error(where + " nests gifts too deeply");
    if (KindOf(RequestReader::Find(reward, "rewardType")) == Kind::Bad)
        throw std::runtime_error(where + ".rewardType must be Coin, Gem or Gift");
    const json* amount = RequestReader::Find(reward, "amount");
    if (amount && (!amount->is_number_integer() || amount->get<long long>() < 0 || amount->get<long long>() > INT_MAX))
        throw std::runtime_error(where + ".amount must be a non-negative integer");
    if (const json* inner = RequestReader::Find(reward, "rewards"); inner && !inner->is_null()) {
        if (!inner->is_array()) throw std::runtime_error(where + ".rewards must be an array");
        for (std::size_t i = 0; i < inner->size(); ++i)
            CheckAt((*inner)[i], where + ".rewards[" + std::to_string(i) + "]", depth + 1);
    }
}

void SumInto(const json& reward, RewardInfo::Totals& totals) {
    const json* amount = RequestReader::Find(reward, "amount");
    const long long value = amount ? amount->get<long long>() : 0;
    switch (KindOf(RequestReader::Find(reward, "rewardType"))) {
    case Kind::Coin: totals.coins += value; break;
    case Kind::Gem: totals.gems += value; break;
    default: break;
    }
    // A gift is worth its contents; nested rewards of a coin or gem entry count as well.
    if (const json* inner = RequestReader::Find(reward, "rewards"); inner && inner->is_array())
        for (const json& item : *inner) SumInto(item, totals);
}
}  // namespace

void RewardInfo::Check(const json& reward, const std::string& where) { CheckAt(reward, where, 0); }

RewardInfo::Totals RewardInfo::Sum(const json& reward) {
    Totals totals;
    SumInto(reward, totals);
    return totals;
}

void RewardInfo::Credit(soci::session& sql, std::int64_t userId, const Totals& totals) {
    if (totals.coins == 0 && totals.gems == 0) return;
    const long long id = userId;
    const int coins = static_cast<int>(std::min<long long>(totals.coins, INT_MAX));
    const int gems = static_cast<int>(std::min<long long>(totals.gems, INT_MAX));
    const int max = INT_MAX;
    // Above these a credit would overflow: the balance stops at the maximum instead. Computed here,
    // because PostgreSQL cannot type arithmetic between two bare parameters.
    const int coinCap = max - coins;
    const int gemCap = max - gems;
    // One statement, so it is atomic on either engine whatever the isolation level.
    soci::statement st = (sql.prepare << "UPDATE profiles SET"
                                         " coins = CASE WHEN coins > :cc THEN :m1 ELSE coins + :c END,"
                                         " gems = CASE WHEN gems > :gc THEN :m2 ELSE gems + :g END"
                                         " WHERE user_id = :u",
                          soci::use(coinCap, "cc"), soci::use(max, "m1"), soci::use(coins, "c"),
                          soci::use(gemCap, "gc"), soci::use(max, "m2"), soci::use(gems, "g"), soci::use(id, "u"));
    st.execute(true);
    if (st.get_affected_rows() != 1) throw std::runtime_error("no profile for user " + std::to_string(userId));
}

}  // namespace Quillmoor::Lanefall::Api
