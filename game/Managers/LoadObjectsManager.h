// Packaged resources through the engine's resource roots.
#pragma once
#include "game/Managers/Interfaces/ILoadObjectsManager.h"

namespace Quillmoor::Lanefall {

class LoadObjectsManager : public ILoadObjectsManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}

protected:
    engine::Resources& Resources() override;
};

}  // namespace Quillmoor::Lanefall
