// The one-call lookup screens use: LocalizationExtension::Localize("Knight"), and with values put
// in place of "{0}", "{1}"...: Localize("Loading...{0}%", {"40"}).
#pragma once
#include <string>
#include <vector>

namespace Quillmoor::Lanefall {

class LocalizationExtension {
public:
    // The key's text in the current language, through the App's localization manager.
    static std::string Localize(const std::string& key);
    // The key's text with every "{i}" replaced by values[i].
    static std::string Localize(const std::string& key, const std::vector<std::string>& values);
    // `format` with every "{i}" replaced by values[i] (no lookup).
    static std::string Put(std::string format, const std::vector<std::string>& values);
};

}  // namespace Quillmoor::Lanefall
