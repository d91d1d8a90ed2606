// One floating health bar over a temple or unit that is on screen: green for the local player's
// objects, red for the opponent's; its fill follows the health. Owns its instance of
// "Prefabs/UI/Elements/StatBar" and destroys it on Dispose.
#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class HudAnchor;
class IObject;

class UIStatBar {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Elements/StatBar";
    static constexpr const char* kFillPath = "Image_Frame/Panel_Bar/StatBarHealth";

    UIStatBar(engine::Transform& parent, std::shared_ptr<IObject> target);
    UIStatBar(const UIStatBar&) = delete;
    UIStatBar& operator=(const UIStatBar&) = delete;

    // Follows the target's health, and its place on screen when there is a camera (`anchor`).
    void Update(const HudAnchor* anchor);
    void Dispose();

    engine::GameObject* SelfObject() const { return _selfObject.Get(); }
    engine::Image* Fill() const;

private:
    engine::Ref<engine::GameObject> _selfObject;
    engine::Ref<engine::RectTransform> _transform;
    // Kept alive until the bar goes, so an object freed in between can never be mistaken for a new one.
    std::shared_ptr<IObject> _target;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Image> _fillImage;
};

}  // namespace Quillmoor::Lanefall
