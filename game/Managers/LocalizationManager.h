// Texts by key in the current language, from the packaged table "Data/Localization/localization"
// (columns Key, English, Russian). The run's language comes from the launch options, else from the
// player's choice in the local data (once it is loaded), else it is English.
#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "game/Managers/Interfaces/ILocalizationManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"

namespace Quillmoor::Lanefall {

class LocalizationManager : public ILocalizationManager {
public:
    static constexpr const char* kTablePath = "Data/Localization/localization";

    // Takes the resource loader, starts in the language the run asked for and loads the table.
    void Init() override;
    void Update() override {}
    void Dispose() override { _dataLoaded.Reset(); }

    engine::Event<Common::Language>& LanguageChangedEvent() override { return _languageChangedEvent; }
    Common::Language CurrentLanguage() const override { return _currentLanguage; }
    std::string GetTranslation(const std::string& key) override;
    void ChangeLanguage(Common::Language language) override;

    // Replaces the texts with those of `table` (CSV text). A row without a key is skipped; a key
    // listed again keeps its first texts, with a warning. The table's lines end at every line feed,
    // so a text of several lines writes its breaks as "\n".
    void LoadTexts(std::string_view table);
    std::size_t KeyCount() const;
    // "\n" (a backslash and an n) made a line break.
    static std::string UnescapeLineBreaks(std::string text);

private:
    void LoadTexts();

    ILoadObjectsManager* _loadObjectsManager = nullptr;
    std::map<Common::Language, std::map<std::string, std::string>> _localizedTexts;
    Common::Language _currentLanguage = Common::Language::English;
    // Missing keys already logged: a screen asks for its texts every time it is drawn.
    std::set<std::string> _reportedKeys;
    engine::Event<Common::Language> _languageChangedEvent;
    engine::Subscription _dataLoaded;
};

}  // namespace Quillmoor::Lanefall
