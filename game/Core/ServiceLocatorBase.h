// Services registered under their interface type, kept in registration order: that order is the
// order of Init, Update and Dispose.
#pragma once
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/Core/IServiceLocator.h"
#include "game/Core/TypeName.h"

namespace Quillmoor::Lanefall {

class ServiceLocatorBase : public IServiceLocator {
public:
    // Registers `service` under the interface T. A service that does not implement T is a
    // programming error; so is registering T twice.
    template <class T> void AddService(std::shared_ptr<IService> service) {
        if (!std::dynamic_pointer_cast<T>(service)) {
            const IService& object = *service;
            throw std::logic_error("Service " + FullTypeName(typeid(object)) + " have not implemented interface: " + FullTypeName<T>());
        }
        std::type_index key(typeid(T));
        for (auto& entry : _services)
            if (entry.first == key)
                throw std::invalid_argument("An item with the same key has already been added. Key: " + FullTypeName<T>());
        _services.emplace_back(key, std::move(service));
    }
    void InitServices();
    void Update() override;
    // Disposes every service in registration order; the registrations stay.
    virtual void Dispose();
    std::size_t ServiceCount() const { return _services.size(); }
    // The registered interfaces in registration order.
    std::vector<std::type_index> RegisteredTypes() const {
        std::vector<std::type_index> out;
        for (auto& entry : _services) out.push_back(entry.first);
        return out;
    }

protected:
    std::shared_ptr<IService> FindService(std::type_index type) const override;

private:
    std::vector<std::pair<std::type_index, std::shared_ptr<IService>>> _services;
};

}  // namespace Quillmoor::Lanefall
