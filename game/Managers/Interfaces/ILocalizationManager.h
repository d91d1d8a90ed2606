// Text keys to user-visible texts in the current language.
#pragma once

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class ILocalizationManager : public IService {
public:

};

}  // namespace Quillmoor::Lanefall
