// One segment of the wheel of fortune: a coloured slice turned to its place on the wheel, with the
// reward's icon and amount. A gift shows "Gift"; coins and gems show "x<amount>" with a small or a
// large icon by amount.
#pragma once
#include <string>

#include "game/Model/WheelFortuneElementInfo.h"
#include "game/UI/ScreenParts.h"

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

class WheelElement {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Elements/Item_WheelSegment";

    // Builds the segment `index` of `segments` under the turning wheel.
    WheelElement(int index, int segments, engine::Transform& wheel, const WheelFortuneElementInfo& info);
    ~WheelElement();
    WheelElement(const WheelElement&) = delete;
    WheelElement& operator=(const WheelElement&) = delete;

    int Index() const { return _index; }
    const WheelFortuneElementInfo& Info() const { return _info; }
    engine::GameObject* Self() const { return _parts.Root(); }

    // "Gift", or "x<amount>".
    static std::string ValueText(const RewardInfoConfig& reward);
    // "gift", "gem_small" (below 3), "gem_large", "coin_small" (up to 100), "coin_large"; empty for
    // other kinds.
    static std::string IconName(const RewardInfoConfig& reward);
    // The sprite drawn for an icon name.
    static std::string IconPath(const std::string& iconName);

private:
    int _index;
    WheelFortuneElementInfo _info;
    ScreenParts _parts;
};

}  // namespace Quillmoor::Lanefall
