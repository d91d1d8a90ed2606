// The device-local record, the build information and the JSON settings every record goes through
// (enumerations written as names, read from names or numbers; nulls written as null).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/Core/IService.h"
#include "game/Model/GameConfig.h"
#include "game/Model/Json/JsonSerializer.h"
#include "game/Model/LocalData.h"
#include "game/Settings/AppInfo.h"
#include "game/Settings/Enumerators.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

enum class JsonFormatting { Compact, Indented };

class IDataManager : public IService {
public:
    // Raised once the local data file has been read.
    virtual engine::Event<>& DataLoadedEvent() = 0;
    virtual const AppInfo& GetAppInfo() const = 0;
    virtual bool DataLoaded() const = 0;
    // Loads every stored record, then raises DataLoadedEvent.
    virtual void LoadAllData() = 0;
    // Writes every stored record.
    virtual void SaveAllData() = 0;
    // Writes one record to its file; nothing is written for a record without text.
    virtual void SaveData(Common::GameDataType type) = 0;
    // Reads one record from its file, or its first-start defaults when the file is missing or unusable.
    virtual void LoadData(Common::GameDataType type) = 0;
    // The version and maintenance gate, after the game configuration has been loaded: the version
    // update popup when a checked version differs, else the maintenance popup when under maintenance.
    virtual void GameConfigLoadedEventHandler(const GameConfig& config) = 0;

    // The one LocalData object the game reads and changes in place (made by LoadData; never
    // null). In a running game it is the player controller's: these two reach it there.
    virtual std::shared_ptr<LocalData> GetLocalData() = 0;
    virtual void SetLocalData(std::shared_ptr<LocalData> data) = 0;

    // The file cipher with the configured key text: Base64 of AES-128-CBC; equal texts give equal output.
    virtual std::string Encrypt(std::string_view text) const = 0;
    // The inverse; no text (with the reason logged) for data that is not Base64 or not this key's.
    virtual std::optional<std::string> Decrypt(std::string_view text) const = 0;

    // Reads a T from JSON text, deciphering it first when `encrypted`.
    template <class T> ParseResult<T> Deserialize(std::string_view data, bool encrypted) const {
        if (!encrypted) return JsonSerializer::Deserialize<T>(data);
        auto plain = Decrypt(data);
        if (!plain) return ParseResult<T>::Failure("the text cannot be deciphered");
        return JsonSerializer::Deserialize<T>(*plain);
    }
    // The JSON text of a value, enciphered when `encrypt`.
    template <class T> std::string Serialize(const T& obj, bool encrypt, JsonFormatting formatting) const {
        std::string json = JsonSerializer::Serialize(obj, formatting == JsonFormatting::Indented);
        return encrypt ? Encrypt(json) : json;
    }
};

}  // namespace Quillmoor::Lanefall
