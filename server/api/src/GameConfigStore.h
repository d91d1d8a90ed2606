// The game configuration document (game.json) as served to clients, with the skill prices the
// server charges. Re-read whenever the file's modification time or size changes, so the
// maintenance flag and the app version can change without a restart; a broken edit keeps the
// last good document and logs why.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quillmoor::Lanefall::Api {

class GameConfigStore {
public:
    enum class Currency { Coin, Gem };
    struct SkillPrice {
        int price = 0;
        Currency currency = Currency::Coin;
    };
    // One segment of the wheel of fortune (wheelFortune.elements).
    struct WheelElement {
        int id = 0;
        // Relative weight of the draw; 0 never wins.
        int chance = 0;
        // A RewardInfoConfig.
        nlohmann::json reward;
    };
    struct Snapshot {
        // The file's text, answered as is.
        std::string text;
        std::map<int, SkillPrice> skills;
        std::vector<WheelElement> wheel;
        // Seconds between two spins paid for by watching an advertisement.
        long long adSpinWheelDelay = 0;
        // Skills a loadout may hold; 0 when the document sets no limit. The client reads the same
        // key to stop a selection at the limit.
        std::size_t maxLoadoutSkills = 0;
    };

    // Throws std::runtime_error when the file is missing or invalid at start.
    explicit GameConfigStore(std::filesystem::path file);

    // The newest valid document; checks the file's time stamp on every call.
    std::shared_ptr<const Snapshot> Current();

    // Parses a document; throws std::runtime_error naming the problem.
    static std::shared_ptr<const Snapshot> Parse(std::string text);

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    std::filesystem::file_time_type stamp_{};
    std::uintmax_t size_ = 0;
    std::shared_ptr<const Snapshot> current_;
};

}  // namespace Quillmoor::Lanefall::Api
