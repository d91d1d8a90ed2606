// Packaged resources by path without extension ("Prefabs/UI/Popups/InfoPopup").
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Core/IService.h"
#include "engine/core/Resources.h"

namespace Quillmoor::Lanefall {

class ILoadObjectsManager : public IService {
public:
    // The resource of type T at `path`, or none.
    template <class T> std::shared_ptr<T> GetObjectByPath(const std::string& path) { return Resources().template Load<T>(path); }
    // Every resource of type T in the folder `path`, in numeric-aware name order (empty when none).
    template <class T> std::vector<std::shared_ptr<T>> GetObjectsByPath(const std::string& path) {
        return Resources().template LoadAll<T>(path);
    }

protected:
    virtual engine::Resources& Resources() = 0;
};

}  // namespace Quillmoor::Lanefall
