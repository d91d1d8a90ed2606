/*
 * Makes a match result final and pays for it. Settle records the winner, then goes through the
 * human players not yet settled, asks Plausible and, for training, UnderDailyCap whether the
 * reward is due, and credits coins and rank points. Each player handled is stamped with
 * rewarded_at whether paid or not, which is what keeps a later call from paying again. The methods
 * open no transaction of their own; the caller commits.
 */
#include "server/api/src/MatchSettlement.h"

#include <vector>

#include "server/api/src/Logger.h"
#include "server/api/src/MatchService.h"
#include "server/api/src/RewardInfo.h"
#include "server/api/src/SqlDialect.h"

namespace Quillmoor::Lanefall::Api {

nlohmann::ordered_json MatchSettlement::NoRewards() {
    nlohmann::ordered_json nothing;
    nothing["rewardType"] = "Coin";
    nothing["amount"] = 0;
    nlohmann::ordered_json rewards;
    rewards["winner"] = nothing;
    rewards["loser"] = nothing;
    nlohmann::ordered_json answer;
    answer["rewards"] = rewards;
    return answer;
}

// Both timestamps must be set, so a match that went from Begins straight to Ended fails. With a
// minimum of 30 seconds, a battle from 1000 to 1029 fails and one to 1030 passes.
bool MatchSettlement::Plausible(soci::session& sql, const ServerSettings& settings, long long matchId) {
    long long battleAt = 0, endedAt = 0;
    soci::indicator battleSet = soci::i_null, endedSet = soci::i_null;
    sql << "SELECT battle_at, ended_at FROM matches WHERE id = :m", soci::use(matchId), soci::into(battleAt, battleSet),
        soci::into(endedAt, endedSet);
    return battleSet == soci::i_ok && endedSet == soci::i_ok &&
           endedAt - battleAt >= settings.matchRules.minBattleSeconds;
}

bool MatchSettlement::UnderDailyCap(soci::session& sql, Dialect dialect, const ServerSettings& settings, long long user,
                                    long long now) {
    // The profile row's lock orders concurrent settlements of one player, so the count holds.
    int ignored = 0;
    sql << std::string("SELECT coins FROM profiles WHERE user_id = :u") + SqlDialect::ForUpdate(dialect),
        soci::use(user), soci::into(ignored);
    // Rounds down to midnight UTC: for 100000 the remainder is 13600 and the day starts at 86400.
    const long long dayStart = now - now % 86400;
    int today = 0;
    // Only credited matches count, so a refused one does not use up the allowance.
    sql << "SELECT COUNT(*) FROM match_players mp JOIN matches m ON m.id = mp.match_id"
           " WHERE mp.user_id = :u AND mp.credited = 1 AND mp.rewarded_at >= :d AND m.match_type = 'Training'",
        soci::use(user), soci::use(dayStart), soci::into(today);
    // With a limit of 10, the tenth reward finds 9 and passes; the eleventh finds 10 and is
    // refused.
    return today < settings.matchRules.trainingRewardsPerDay;
}

void MatchSettlement::Settle(soci::session& sql, Dialect dialect, const ServerSettings& settings, long long matchId,
                             long long winner, long long now) {
    std::string type;
    sql << "SELECT match_type FROM matches WHERE id = :m", soci::use(matchId), soci::into(type);
    // Stores NULL for no winner, which Rewards relies on to recognise such a match.
    soci::indicator winnerSet = winner != 0 ? soci::i_ok : soci::i_null;
    sql << "UPDATE matches SET winner_id = :w, disputed = 0, updated_at = :t WHERE id = :m",
        soci::use(winner, winnerSet), soci::use(now), soci::use(matchId);

    // The ids are collected first, so the query is finished before the same session starts
    // updating the rows it selects.
    std::vector<long long> unsettled;
    long long player = 0;
    soci::statement st = (sql.prepare << "SELECT user_id FROM match_players WHERE match_id = :m AND rewarded_at IS NULL"
                                         " ORDER BY seat",
                          soci::use(matchId), soci::into(player));
    st.execute();
    while (st.fetch())
        if (player != MatchService::kComputerId) unsettled.push_back(player);

    const bool training = type == "Training";
    const ServerSettings::MatchReward& table = training ? settings.trainingReward : settings.pvpReward;
    const bool plausible = winner != 0 && Plausible(sql, settings, matchId);
    for (long long user : unsettled) {
        // The cap is checked before the row below is marked as credited, or this match would count
        // against itself. Pvp matches, and those already refused, skip the check and its lock.
        const bool credited = plausible && (!training || UnderDailyCap(sql, dialect, settings, user, now));
        const int flag = credited ? 1 : 0;
        sql << "UPDATE match_players SET rewarded_at = :t, credited = :c WHERE match_id = :m AND user_id = :u",
            soci::use(now), soci::use(flag), soci::use(matchId), soci::use(user);
        if (!credited) {
            if (winner != 0)
                Logger::Info("match " + std::to_string(matchId) + " earns user " + std::to_string(user) +
                             " nothing: too short or over the daily cap");
            continue;
        }
        // When the computer wins a training match, the human takes the loser's share.
        const bool won = winner == user;
        RewardInfo::Credit(sql, user, RewardInfo::Sum(won ? table.winner : table.loser));
        if (won)
            sql << "UPDATE profiles SET rank_points = rank_points + :r WHERE user_id = :u", soci::use(table.rankWin),
                soci::use(user);
        else
            sql << "UPDATE profiles SET rank_points = CASE WHEN rank_points > :r THEN rank_points - :r2 ELSE 0 END"
                   " WHERE user_id = :u",
                soci::use(table.rankLoss), soci::use(table.rankLoss), soci::use(user);
    }
}

}  // namespace Quillmoor::Lanefall::Api
