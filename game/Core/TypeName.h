// Readable full type names ("Quillmoor::Lanefall::NetworkManager") for error messages.
#pragma once
#include <string>
#include <typeinfo>

namespace Quillmoor::Lanefall {

std::string FullTypeName(const std::type_info& type);
template <class T> std::string FullTypeName() { return FullTypeName(typeid(T)); }

}  // namespace Quillmoor::Lanefall
