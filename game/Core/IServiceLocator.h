// What callers see of the service locator: lookup by interface type and the per-frame tick.
#pragma once
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>

#include "game/Core/IService.h"
#include "game/Core/TypeName.h"

namespace Quillmoor::Lanefall {

class IServiceLocator {
public:
    virtual ~IServiceLocator() = default;
    // The service registered under T. An unregistered T throws std::out_of_range; a registration
    // that is not a T throws std::bad_cast. Both are programming errors.
    template <class T> T& GetService() const {
        auto service = FindService(std::type_index(typeid(T)));
        if (!service) throw std::out_of_range("The given key '" + FullTypeName<T>() + "' was not present in the dictionary.");
        auto* typed = dynamic_cast<T*>(service.get());
        if (!typed) throw std::bad_cast();
        return *typed;
    }
    virtual void Update() = 0;

protected:
    virtual std::shared_ptr<IService> FindService(std::type_index type) const = 0;
};

}  // namespace Quillmoor::Lanefall
