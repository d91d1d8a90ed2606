// The one-call lookup screens use: LocalizationExtension::Localize("Knight").
#pragma once
#include <string>

namespace Quillmoor::Lanefall {

class LocalizationExtension {
public:
    // The key's text in the current language, through the App's localization manager.
    static std::string Localize(const std::string& key);
};

}  // namespace Quillmoor::Lanefall
