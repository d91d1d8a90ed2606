#include "Gameplay/Controllers/PlayerController.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

namespace {
std::optional<std::filesystem::path>& OfflineConfigPath() {
    static std::optional<std::filesystem::path> path;
    return path;
}
}  // namespace

void PlayerController::SetOfflineGameConfig(std::optional<std::filesystem::path> file) { OfflineConfigPath() = std::move(file); }
const std::optional<std::filesystem::path>& PlayerController::OfflineGameConfig() { return OfflineConfigPath(); }

void PlayerController::Init() { GetGameConfig(); }

void PlayerController::Update() {
    if (_configRequested) {
        _configRequested = false;
        DeliverOfflineConfig();
    }
}

void PlayerController::GetGameConfig() {
    if (OfflineConfigPath()) _configRequested = true;
}

void PlayerController::GetUserData() {}

void PlayerController::DeliverOfflineConfig() {
    const auto& file = *OfflineConfigPath();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::string error = "cannot read the game configuration " + file.string();
        engine::Log::Error(error);
        _getGameConfigFailedEvent.Raise(error);
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = GameConfig::FromJson(text.str());
    if (!parsed.ok()) {
        std::string error = "game configuration " + file.string() + ": " + parsed.error;
        engine::Log::Error(error);
        _getGameConfigFailedEvent.Raise(error);
        return;
    }
    _getGameConfigSuccessEvent.Raise(std::make_shared<const GameConfig>(std::move(*parsed.value)));
}

}  // namespace Quillmoor::Lanefall
