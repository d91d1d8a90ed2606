/*
 * Holds one key-to-text map per language and answers lookups from the map of the current one. Init
 * picks the language and fills the maps from the packaged table; a saved choice may switch the
 * language later, when the local data arrives. Switching only changes which map is read, so the
 * table is not parsed again.
 */
#include "game/Managers/LocalizationManager.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Model/LocalData.h"
#include "game/Model/LocalizationModel.h"
#include "game/Tools/CSVMap.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

using Common::Language;

void LocalizationManager::Init() {
    // Must be set before LoadTexts(), which reads the table through it.
    _loadObjectsManager = &App::Get<ILoadObjectsManager>();
    const auto& asked = App::Instance().Options().language;
    _currentLanguage = asked.value_or(Language::English);
    LoadTexts();
    // The player's choice kept on the device applies once the local data is read, unless the run
    // was started in a language of its own.
    if (!asked)
        _dataLoaded = App::Get<IDataManager>().DataLoadedEvent().Subscribe([this] {
            auto data = App::Get<IDataManager>().GetLocalData();
            if (data && data->language) ChangeLanguage(*data->language);
        });
    engine::Log::Info("Localization: " + std::to_string(KeyCount()) + " keys; the texts are in " +
                      std::string(Common::EnumName(_currentLanguage)));
}

void LocalizationManager::LoadTexts() {
    auto table = _loadObjectsManager->GetObjectByPath<engine::TextAsset>(kTablePath);
    if (!table) {
        engine::Log::Error(std::string("Localization table ") + kTablePath + " is missing: every text shows its key");
        // Loading an empty table still clears old texts and leaves an empty map for each language,
        // so lookups fall back to the key.
        LoadTexts("");
        return;
    }
    LoadTexts(table->text);
}

void LocalizationManager::LoadTexts(std::string_view table) {
    _localizedTexts.clear();
    // A key missing from the old table may be logged once more against the new one.
    _reportedKeys.clear();
    for (const auto& entry : Common::EnumNames<Language>::entries) _localizedTexts[entry.value];
    for (LocalizationModel row : Helpers::CSVMap<LocalizationModel>().loadCsvFromString(table)) {
        if (row.Key.empty()) continue;
        for (std::string* text : {&row.Key, &row.English, &row.Russian}) *text = UnescapeLineBreaks(*text);
        // The English map decides what counts as a duplicate; skipping the row here keeps both
        // languages on the same first row.
        if (!_localizedTexts[Language::English].emplace(row.Key, row.English).second) {
            engine::Log::Warning("Localization key: " + row.Key + " - listed twice; the first texts are kept.");
            continue;
        }
        _localizedTexts[Language::Russian].emplace(row.Key, row.Russian);
    }
}

std::string LocalizationManager::UnescapeLineBreaks(std::string text) {
    // Each two-character mark shrinks to one character, so the search goes on one place further.
    for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

std::size_t LocalizationManager::KeyCount() const {
    auto english = _localizedTexts.find(Language::English);
    return english == _localizedTexts.end() ? 0 : english->second.size();
}

std::string LocalizationManager::GetTranslation(const std::string& key) {
    auto texts = _localizedTexts.find(_currentLanguage);
    if (texts != _localizedTexts.end())
        if (auto found = texts->second.find(key); found != texts->second.end()) return found->second;
    // The insert succeeds only the first time a key is missing, which limits the log to one line
    // per key.
    if (_reportedKeys.insert(key).second) engine::Log::Info("Localization key: " + key + " - not found.");
    return key;
}

void LocalizationManager::ChangeLanguage(Language language) {
    if (language == _currentLanguage) return;
    // Set before the event is raised, so handlers that look up texts already get the new language.
    _currentLanguage = language;
    _languageChangedEvent.Raise(language);
}

}  // namespace Quillmoor::Lanefall
