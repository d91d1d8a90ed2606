/*
 * Moves the local record between its encrypted file and whoever holds it, and keeps the build
 * information. Loading reads and deserializes the file, falls back to first-start values and
 * passes the result to SetLocalData; saving takes the record from GetLocalData and writes it back.
 * Paths are built on first need, so loading and saving also work without Init, using the detached
 * record.
 */
#include "game/Managers/DataManager.h"

#include <stdexcept>

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Settings/Settings.h"
#include "game/Tools/InternalTools.h"
#include "game/UI/Popup/PopupKinds.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace Quillmoor::Lanefall {

using Common::GameDataType;

DataManager::DataManager() : StaticDataPrivateKey(Settings::Get("localDataKey")) {}

void DataManager::Init() {
    auto text = App::Get<ILoadObjectsManager>().GetObjectByPath<engine::TextAsset>("appInfo");
    // A missing or invalid resource is not fatal: _appInfo keeps its defaults.
    if (!text) {
        engine::Log::Warning("no appInfo resource; using the built-in build information");
    } else {
        auto parsed = Deserialize<AppInfo>(text->text, false);
        if (parsed) _appInfo = *parsed;
        else engine::Log::Error("appInfo resource is not a valid build information record: " + parsed.error);
    }
    _gameplayManager = &App::Get<IGameplayManager>();
    BuildPaths();
}

void DataManager::Dispose() { SaveAllData(); }

void DataManager::BuildPaths() {
    _gameDataPathes.clear();
    const auto& folder = engine::Application::Current().persistentDataPath();
    if (folder.empty()) engine::Log::Warning("the application has no data folder; local data is not kept");
    // The empty path is the sign for no storage: loading then finds no file and saving returns
    // early.
    _gameDataPathes[GameDataType::LocalData] = folder.empty() ? std::filesystem::path() : folder / "localData.dat";
    _pathsBuilt = true;
}

std::filesystem::path DataManager::DataPath(GameDataType type) {
    if (!_pathsBuilt) BuildPaths();
    auto found = _gameDataPathes.find(type);
    return found == _gameDataPathes.end() ? std::filesystem::path() : found->second;
}

void DataManager::LoadAllData() {
    if (!_pathsBuilt) BuildPaths();
    // LoadData only looks paths up, so the map does not change during this loop.
    for (const auto& [type, path] : _gameDataPathes) LoadData(type);
    // Set before the event, so subscribers already see DataLoaded() as true.
    _dataLoaded = true;
    _dataLoadedEvent.Raise();
}

void DataManager::SaveAllData() {
    if (!_pathsBuilt) BuildPaths();
    for (const auto& [type, path] : _gameDataPathes) SaveData(type);
}

void DataManager::LoadData(GameDataType type) {
    if (type != GameDataType::LocalData) return;
    const auto path = DataPath(type);
    auto loaded = DeserializeFromPath<LocalData>(path, true);
    // A damaged file or one written with another key is as good as none.
    if (!loaded && !loaded.error.empty())
        engine::Log::Error("local data " + path.filename().string() + " is unusable (" + loaded.error + "); starting afresh");
    SetLocalData(std::make_shared<LocalData>(loaded ? std::move(*loaded) : LocalData::FirstStart()));
}

void DataManager::SaveData(GameDataType type) {
    if (type != GameDataType::LocalData) return;
    const auto path = DataPath(type);
    if (path.empty()) return;
    // The text is made before the file is opened, because opening truncates it. If serializing
    // gives nothing, the old file stays as it was.
    std::string text = Serialize(*GetLocalData(), true, JsonFormatting::Indented);
    if (text.empty()) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Closing flushes the buffer, so a write that fails only then, on a full disk for example, is
    // caught here too.
    if (!out) {
        engine::Log::Error("cannot write " + path.string());
        return;
    }
    // It holds the session token: only this user may read it.
    std::error_code ignored;
    // A failure to set the permissions is ignored; the data is already written.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
}

void DataManager::GameConfigLoadedEventHandler(const GameConfig& config) {
    auto& ui = App::Get<IUIManager>();
    // Any difference counts, whether the configured version is newer or older. The update popup
    // takes precedence and the maintenance popup is then not drawn.
    if (config.checkForAppVersion && config.appVersion != _appInfo.version) {
        ui.DrawPopup<AppVersionUpdatePopup>();
        return;
    }
    if (config.gameUnderMaintenance) ui.DrawPopup<GameUnderMaintenancePopup>();
}

PlayerController* DataManager::Owner() const {
    // Null before Init and for as long as the gameplay manager has no player controller.
    return _gameplayManager ? _gameplayManager->GetController<PlayerController>() : nullptr;
}

std::shared_ptr<LocalData> DataManager::GetLocalData() {
    // Once there is an owner, the detached record is no longer consulted.
    if (auto* owner = Owner()) return owner->SharedLocalData();
    return _detachedLocalData;
}

void DataManager::SetLocalData(std::shared_ptr<LocalData> data) {
    // Null is replaced by first-start values, so neither holder is handed an empty pointer.
    if (!data) data = std::make_shared<LocalData>(LocalData::FirstStart());
    if (auto* owner = Owner()) owner->SetLocalData(std::move(data));
    else _detachedLocalData = std::move(data);
}

std::string DataManager::Encrypt(std::string_view text) const { return Helpers::InternalTools::Encrypt(text, StaticDataPrivateKey); }

std::optional<std::string> DataManager::Decrypt(std::string_view text) const {
    try {
        // Only std::invalid_argument becomes an empty result; other exceptions reach the caller.
        return Helpers::InternalTools::Decrypt(text, StaticDataPrivateKey);
    } catch (const std::invalid_argument& e) {
        engine::Log::Error(std::string("local data is not Base64: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace Quillmoor::Lanefall
