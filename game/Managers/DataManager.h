// The device-local data store: LocalData in "localData.dat" inside the application's data folder,
// one line of Base64 of AES-128-CBC over the record's indented JSON (the key derived from the
// localDataKey setting, zero salt and vector, so the same record always gives the same file). A
// file that cannot be deciphered or parsed is treated as missing: the first-start defaults apply.
// The record itself belongs to the player controller: loading hands it over, saving writes the
// controller's record. A data manager outside a running game (tools, tests) keeps its own.
// Also the build information from the "appInfo" resource and the version and maintenance gate.
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "game/Managers/Interfaces/IDataManager.h"

namespace Quillmoor::Lanefall {

class IGameplayManager;
class PlayerController;

class DataManager : public IDataManager {
public:
    // Takes the key text from the settings.
    DataManager();

    // Reads "appInfo" (not encrypted), takes the gameplay manager and maps each record to its
    // file; reads nothing from disk.
    void Init() override;
    void Update() override {}
    // Saves everything.
    void Dispose() override;

    engine::Event<>& DataLoadedEvent() override { return _dataLoadedEvent; }
    const AppInfo& GetAppInfo() const override { return _appInfo; }
    bool DataLoaded() const override { return _dataLoaded; }
    void LoadAllData() override;
    void SaveAllData() override;
    void SaveData(Common::GameDataType type) override;
    void LoadData(Common::GameDataType type) override;
    void GameConfigLoadedEventHandler(const GameConfig& config) override;
    std::shared_ptr<LocalData> GetLocalData() override;
    void SetLocalData(std::shared_ptr<LocalData> data) override;
    std::string Encrypt(std::string_view text) const override;
    std::optional<std::string> Decrypt(std::string_view text) const override;

    // The file of a record: the persistent data folder joined with its file name; empty when the
    // application has no data folder (nothing is then read or written).
    std::filesystem::path DataPath(Common::GameDataType type);
    // The file's text through Deserialize; no value (and no error) when the file does not exist.
    template <class T> ParseResult<T> DeserializeFromPath(const std::filesystem::path& path, bool encrypted) const;

private:
    void BuildPaths();
    // The player controller that owns the record, once the gameplay manager has made it.
    PlayerController* Owner() const;

    std::string StaticDataPrivateKey;
    engine::Event<> _dataLoadedEvent;
    std::map<Common::GameDataType, std::filesystem::path> _gameDataPathes;
    bool _pathsBuilt = false;
    AppInfo _appInfo;
    bool _dataLoaded = false;
    IGameplayManager* _gameplayManager = nullptr;
    std::shared_ptr<LocalData> _detachedLocalData = std::make_shared<LocalData>(LocalData::FirstStart());
};

template <class T> ParseResult<T> DataManager::DeserializeFromPath(const std::filesystem::path& path, bool encrypted) const {
    std::error_code ignored;
    if (path.empty() || !std::filesystem::exists(path, ignored)) return ParseResult<T>::Failure({});
    std::ifstream in(path, std::ios::binary);
    if (!in) return ParseResult<T>::Failure("cannot read " + path.filename().string());
    std::ostringstream text;
    text << in.rdbuf();
    return Deserialize<T>(text.str(), encrypted);
}

}  // namespace Quillmoor::Lanefall
