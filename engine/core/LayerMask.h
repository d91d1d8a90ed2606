#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Layer names; index 5 is "UI". Unnamed layers are -1 from NameToLayer.
namespace LayerMask {
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
void SetLayerName(int layer, std::string name);
int GetMask(std::initializer_list<std::string_view> names);
}  // namespace LayerMask

}  // namespace engine
