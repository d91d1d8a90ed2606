// Texts by key in the current language. The table and its reader arrive with localization.
#pragma once
#include "game/Managers/Interfaces/ILocalizationManager.h"

namespace Quillmoor::Lanefall {

class LocalizationManager : public ILocalizationManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
};

}  // namespace Quillmoor::Lanefall
