// A user as the battle and the account know it: the signed-in user's profile and session, or a
// match participant (the online opponent, the computer opponent).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quillmoor::Lanefall {

class SkillBase;

struct User {
    std::string Id;
    // Display name (the server's Username).
    std::string NameTag;
    int Rank = 0;
    int Coins = 0;
    int Gems = 0;
    int FreeSpinWheelAmount = 0;
    // Unix seconds of the last ad-paid wheel spin.
    std::int64_t LastAdSpinWheelDate = 0;
    int Avatar = 0;
    bool IsLocalUser = false;
    // The selected loadout: one game-action copy per selected skill id, in order (an id with no
    // matching action leaves an empty slot).
    std::vector<std::shared_ptr<SkillBase>> Skills;
    // Ids of the skills the user owns.
    std::vector<int> AvailableSkills;
    std::string Token;
    bool IsLoggedIn = false;
    // Set by the matchmaker for online matches.
    bool IsNetworkMaster = false;
    int NetworkId = 0;
};

}  // namespace Quillmoor::Lanefall
