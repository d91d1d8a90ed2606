/*
 * Maps 32 layer slots to names and back, through one mutable table that GetMask reads by way of
 * NameToLayer.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {

namespace LayerMask {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace
int NameToLayer(std::string_view name) {
    auto& n = Names();
    // Empty slots are skipped, so an unnamed layer is never matched; with duplicate names the
    // lowest index wins.
    for (int i = 0; i < 32; ++i)
        if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) return i;
    return -1;
}
std::string LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : std::string(); }
void SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = std::move(name);
}
int GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // "Water" and "UI" sit at 4 and 5, giving 16 | 32 = 48; unknown names add no bit.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}
}  // namespace LayerMask

}  // namespace engine
