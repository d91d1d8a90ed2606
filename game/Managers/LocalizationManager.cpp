#include "game/Managers/LocalizationManager.h"

#include "game/App.h"
#include "game/Model/LocalizationModel.h"
#include "game/Tools/CSVMap.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

using Common::Language;

void LocalizationManager::Init() {
    _loadObjectsManager = &App::Get<ILoadObjectsManager>();
    _currentLanguage = App::Instance().Options().language;
    LoadTexts();
    engine::Log::Info("Localization: " + std::to_string(KeyCount()) + " keys; the texts are in " +
                      std::string(Common::EnumName(_currentLanguage)));
}

void LocalizationManager::LoadTexts() {
    auto table = _loadObjectsManager->GetObjectByPath<engine::TextAsset>(kTablePath);
    if (!table) {
        engine::Log::Error(std::string("Localization table ") + kTablePath + " is missing: every text shows its key");
        LoadTexts("");
        return;
    }
    LoadTexts(table->text);
}

void LocalizationManager::LoadTexts(std::string_view table) {
    _localizedTexts.clear();
    _reportedKeys.clear();
    for (const auto& entry : Common::EnumNames<Language>::entries) _localizedTexts[entry.value];
    for (const LocalizationModel& row : Helpers::CSVMap<LocalizationModel>().loadCsvFromString(table)) {
        if (row.Key.empty()) continue;
        if (!_localizedTexts[Language::English].emplace(row.Key, row.English).second) {
            engine::Log::Warning("Localization key: " + row.Key + " - listed twice; the first texts are kept.");
            continue;
        }
        _localizedTexts[Language::Russian].emplace(row.Key, row.Russian);
    }
}

std::size_t LocalizationManager::KeyCount() const {
    auto english = _localizedTexts.find(Language::English);
    return english == _localizedTexts.end() ? 0 : english->second.size();
}

std::string LocalizationManager::GetTranslation(const std::string& key) {
    auto texts = _localizedTexts.find(_currentLanguage);
    if (texts != _localizedTexts.end())
        if (auto found = texts->second.find(key); found != texts->second.end()) return found->second;
    if (_reportedKeys.insert(key).second) engine::Log::Info("Localization key: " + key + " - not found.");
    return key;
}

void LocalizationManager::ChangeLanguage(Language language) { _currentLanguage = language; }

}  // namespace Quillmoor::Lanefall
