#include "server/api/src/GameConfigStore.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "server/api/src/Logger.h"
#include "server/api/src/RequestReader.h"
#include "server/api/src/RewardInfo.h"

namespace Quillmoor::Lanefall::Api {

namespace {
using nlohmann::json;

GameConfigStore::Currency ReadCurrency(const json* value, int skillId) {
    // The client's reader takes enumerations by name or by number.
    if (!value || (value->is_string() && *value == "Coin") || (value->is_number_integer() && *value == 0))
        return GameConfigStore::Currency::Coin;
    if ((value->is_string() && *value == "Gem") || (value->is_number_integer() && *value == 1))
        return GameConfigStore::Currency::Gem;
    throw std::runtime_error("skill " + std::to_string(skillId) + " has an unknown currency");
}
}  // namespace

GameConfigStore::GameConfigStore(std::filesystem::path file) : file_(std::move(file)) {
    if (!Current()) throw std::runtime_error("cannot load the game configuration " + file_.string());
}

std::shared_ptr<const GameConfigStore::Snapshot> GameConfigStore::Parse(std::string text) {
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) throw std::runtime_error("not a JSON object");
    auto snapshot = std::make_shared<Snapshot>();
    if (const json* skills = RequestReader::Find(document, "skills")) {
        if (!skills->is_array()) throw std::runtime_error("skills is not an array");
        for (const json& skill : *skills) {
            const json* id = RequestReader::Find(skill, "id");
            if (!id || !id->is_number_integer()) throw std::runtime_error("a skill has no integer id");
            const int skillId = id->get<int>();
            SkillPrice price;
            if (const json* p = RequestReader::Find(skill, "price")) {
                if (!p->is_number_integer() || p->get<long long>() < 0 || p->get<long long>() > INT32_MAX)
                    throw std::runtime_error("skill " + std::to_string(skillId) + " has a bad price");
                price.price = p->get<int>();
            }
            price.currency = ReadCurrency(RequestReader::Find(skill, "currency"), skillId);
            // The client takes the first record of an id; so does the price list.
            snapshot->skills.emplace(skillId, price);
        }
    }
    if (const json* wheel = RequestReader::Find(document, "wheelFortune"); wheel && !wheel->is_null()) {
        const json* elements = wheel->is_object() ? RequestReader::Find(*wheel, "elements") : nullptr;
        if (!elements || !elements->is_array()) throw std::runtime_error("wheelFortune.elements is not an array");
        for (std::size_t i = 0; i < elements->size(); ++i) {
            const json& item = (*elements)[i];
            const std::string where = "wheelFortune.elements[" + std::to_string(i) + "]";
            const json* id = item.is_object() ? RequestReader::Find(item, "id") : nullptr;
            const json* chance = item.is_object() ? RequestReader::Find(item, "chance") : nullptr;
            const json* reward = item.is_object() ? RequestReader::Find(item, "reward") : nullptr;
            if (!id || !id->is_number_integer()) throw std::runtime_error(where + " has no integer id");
            if (!chance || !chance->is_number_integer() || chance->get<long long>() < 0 || chance->get<long long>() > INT32_MAX)
                throw std::runtime_error(where + ".chance must be a non-negative integer");
            if (!reward) throw std::runtime_error(where + " has no reward");
            RewardInfo::Check(*reward, where + ".reward");
            snapshot->wheel.push_back({id->get<int>(), chance->get<int>(), *reward});
        }
    }
    if (const json* delay = RequestReader::Find(document, "adSpinWheelDelay"); delay && !delay->is_null()) {
        if (!delay->is_number() || delay->get<double>() < 0) throw std::runtime_error("adSpinWheelDelay must be a non-negative number");
        snapshot->adSpinWheelDelay = static_cast<long long>(delay->get<double>());
    }
    if (const json* limit = RequestReader::Find(document, "maxLoadoutSkills"); limit && !limit->is_null()) {
        if (!limit->is_number_integer() || limit->get<long long>() < 1 || limit->get<long long>() > 1000)
            throw std::runtime_error("maxLoadoutSkills must be an integer from 1 to 1000");
        snapshot->maxLoadoutSkills = limit->get<std::size_t>();
    }
    // Compact, in the file's member order: the client parses this text a second time.
    snapshot->text = nlohmann::ordered_json::parse(text).dump();
    return snapshot;
}

std::shared_ptr<const GameConfigStore::Snapshot> GameConfigStore::Current() {
    std::lock_guard lock(mutex_);
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(file_, error);
    const auto size = error ? 0 : std::filesystem::file_size(file_, error);
    if (error) {
        if (!current_) throw std::runtime_error("cannot read " + file_.string() + ": " + error.message());
        return current_;
    }
    if (current_ && stamp == stamp_ && size == size_) return current_;
    stamp_ = stamp;
    size_ = size;
    std::ifstream in(file_, std::ios::binary);
    try {
        current_ = Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        Logger::Info("game configuration loaded");
    } catch (const std::exception& e) {
        if (!current_) throw std::runtime_error(file_.string() + ": " + e.what());
        Logger::Error(std::string("game configuration not reloaded, keeping the previous one: ") + e.what());
    }
    return current_;
}

}  // namespace Quillmoor::Lanefall::Api
