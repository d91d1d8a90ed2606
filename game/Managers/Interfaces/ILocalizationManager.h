// Text keys to user-visible texts in the current language.
#pragma once

#include "Core/IService.h"

namespace Quillmoor::Lanefall {

class ILocalizationManager : public IService {
public:

};

}  // namespace Quillmoor::Lanefall
