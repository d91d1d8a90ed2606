#include "game/Core/ServiceLocatorBase.h"

namespace Quillmoor::Lanefall {

std::shared_ptr<IService> ServiceLocatorBase::FindService(std::type_index type) const {
    for (auto& entry : _services)
        if (entry.first == type) return entry.second;
    return nullptr;
}

// Each pass walks a copy, so a service that registers or looks up others mid-pass is safe.
void ServiceLocatorBase::InitServices() {
    auto services = _services;
    for (auto& entry : services) entry.second->Init();
}

void ServiceLocatorBase::Update() {
    auto services = _services;
    for (auto& entry : services) entry.second->Update();
}

void ServiceLocatorBase::Dispose() {
    auto services = _services;
    for (auto& entry : services) entry.second->Dispose();
}

}  // namespace Quillmoor::Lanefall
