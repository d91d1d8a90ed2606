/*
 * Turns a key into display text through the App's localization manager, then fills numbered marks
 * by plain text replacement; a mark without a matching value stays as written.
 */
#include "game/Managers/LocalizationExtension.h"

#include "game/App.h"
#include "game/Managers/Interfaces/ILocalizationManager.h"

namespace Quillmoor::Lanefall {

std::string LocalizationExtension::Localize(const std::string& key) { return App::Get<ILocalizationManager>().GetTranslation(key); }

std::string LocalizationExtension::Localize(const std::string& key, const std::vector<std::string>& values) {
    return Put(Localize(key), values);
}

std::string LocalizationExtension::Put(std::string format, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes past the inserted value, so a value for {0} that itself contains
        // "{0}" cannot loop forever.
        for (auto at = format.find(mark); at != std::string::npos; at = format.find(mark, at + values[i].size()))
            format.replace(at, mark.size(), values[i]);
    }
    return format;
}

}  // namespace Quillmoor::Lanefall
