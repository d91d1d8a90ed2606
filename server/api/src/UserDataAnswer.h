// GetUserDataResponseData with its exact member names and order, from the profile query's row and
// the owned skills. Text() writes the compact JSON straight into one string, byte for byte what
// Document()'s dump gives, since this is the most frequent answer.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quillmoor::Lanefall::Api {

struct UserDataAnswer {
    std::string email, username, selected, tutorial;
    int confirmed = 0, rank = 0, avatar = 0, coins = 0, gems = 0, freeSpins = 0, notifications = 0;
    long long lastAdSpin = 0;
    std::vector<int> owned;

    nlohmann::ordered_json Document() const;
    std::string Text() const;
};

}  // namespace Quillmoor::Lanefall::Api
