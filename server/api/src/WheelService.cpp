/*
 * Sells one spin of the wheel and records it. Spin does everything in one write transaction: it
 * reads the player's balance, takes the payment, draws an element, credits the reward and logs the
 * spin. A throw at any step before the commit leaves the transaction open, and its destructor then
 * rolls back the payment along with the rest.
 */
#include "server/api/src/WheelService.h"

#include "server/api/src/ApiError.h"
#include "server/api/src/PooledSession.h"
#include "server/api/src/RewardInfo.h"
#include "server/api/src/SecureRandom.h"
#include "server/api/src/WriteTransaction.h"

namespace Quillmoor::Lanefall::Api {

WheelService::WheelService(Database& database, GameConfigStore& gameConfig, Clock clock)
    : database_(database), gameConfig_(gameConfig), clock_(std::move(clock)) {}

// Walks the elements, taking each weight off the ticket until it falls inside one. With chances 5,
// 0 and 3 the total is 8: ticket 6 passes the first (1 left), cannot land on the zero weight, and
// picks the third since 1 < 3. The result points into `wheel` and is valid only as long as that
// vector.
const GameConfigStore::WheelElement* WheelService::Draw(const std::vector<GameConfigStore::WheelElement>& wheel) {
    std::uint64_t total = 0;
    for (const auto& element : wheel) total += static_cast<std::uint64_t>(element.chance);
    if (total == 0) return nullptr;
    std::uint64_t ticket = SecureRandom::Below(total);
    for (const auto& element : wheel) {
        const auto weight = static_cast<std::uint64_t>(element.chance);
        if (ticket < weight) return &element;
        ticket -= weight;
    }
    return nullptr;
}

nlohmann::ordered_json WheelService::Spin(std::int64_t userId, bool watchedAd) {
    // Kept for the whole call: the delay and the wheel come from the same configuration, and
    // `element` points into it.
    const auto config = gameConfig_.Current();
    const long long id = userId;
    const long long now = clock_();

    PooledSession sql(database_);
    // Declared after the session, so it is destroyed first and can still roll back on it.
    WriteTransaction transaction(sql, database_.dialect());
    int freeSpins = 0;
    long long lastAdSpin = 0;
    sql << "SELECT free_spins, last_ad_spin FROM profiles WHERE user_id = :u", soci::use(id), soci::into(freeSpins),
        soci::into(lastAdSpin);
    if (!sql.got_data()) throw ApiError("unknown user");
    // The SELECT gives the reason; the conditional UPDATE is what guarantees one spin per payment.
    soci::statement pay(sql);
    if (!watchedAd) {
        if (freeSpins <= 0) throw ApiError("no free spins left");
        pay = (sql.prepare << "UPDATE profiles SET free_spins = free_spins - 1 WHERE user_id = :u AND free_spins > 0",
               soci::use(id));
    } else {
        if (freeSpins > 0) throw ApiError("use the free spins first");
        // Zero means no ad spin so far and skips the delay. With a last spin at 1000 and a delay
        // of 600, 1599 is refused and 1600 is allowed.
        if (lastAdSpin != 0 && now - lastAdSpin < config->adSpinWheelDelay)
            throw ApiError("the next ad spin is not available yet");
        // Matching the time read above lets just one of two requests that saw the same value pay;
        // once the row holds a new time, the other changes no row.
        pay = (sql.prepare << "UPDATE profiles SET last_ad_spin = :t WHERE user_id = :u AND free_spins = 0"
                              " AND last_ad_spin = :l",
               soci::use(now), soci::use(id), soci::use(lastAdSpin));
    }
    pay.execute(true);
    if (pay.get_affected_rows() != 1) throw ApiError("the spin was already used, try again");
    const GameConfigStore::WheelElement* element = Draw(config->wheel);
    // The payment has already run at this point; throwing undoes it.
    if (!element) throw ApiError("the wheel is not configured");
    RewardInfo::Credit(sql, userId, RewardInfo::Sum(element->reward));
    const int watched = watchedAd ? 1 : 0;
    sql << "INSERT INTO wheel_spins (user_id, element_id, watched_ad, spun_at) VALUES (:u, :e, :w, :t)", soci::use(id),
        soci::use(element->id), soci::use(watched), soci::use(now);
    transaction.Commit();
    nlohmann::ordered_json answer;
    answer["Index"] = element->id;
    return answer;
}

}  // namespace Quillmoor::Lanefall::Api
