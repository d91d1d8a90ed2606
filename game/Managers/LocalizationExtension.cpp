#include "game/Managers/LocalizationExtension.h"

#include "game/App.h"
#include "game/Managers/Interfaces/ILocalizationManager.h"

namespace Quillmoor::Lanefall {

std::string LocalizationExtension::Localize(const std::string& key) { return App::Get<ILocalizationManager>().GetTranslation(key); }

}  // namespace Quillmoor::Lanefall
