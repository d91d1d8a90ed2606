// The dots on the game page's minimap: one for each living temple and unit, green for the local
// player's, red for the opponent's, and a frame where the camera looks. The dots are pooled: a
// battle adds and loses units every second.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class IObject;

class MinimapMarkers {
public:
    // `map` is the minimap's picture of the field; the dots go under it.
    explicit MinimapMarkers(engine::RectTransform& map);

    // A registered object with the transform of its scene object, as the page found it this frame.
    struct Placed {
        const IObject* object;
        engine::Transform* transform;
    };

    // Places a dot for each living object and the camera's frame at `cameraAt` (none: no frame), on
    // the field's rectangle as the camera controller keeps it.
    void Update(const std::vector<Placed>& objects, const std::string& localUserId, const engine::Rect& field,
                const engine::Vector3* cameraAt);
    void Clear();
    // Where on the map (fractions from its bottom-left corner) a world point lies.
    static engine::Vector2 MapPoint(engine::Vector3 world, const engine::Rect& field);

    std::size_t Shown() const { return _shown; }

private:
    engine::Image& Dot(std::size_t index);

    engine::Ref<engine::RectTransform> _map;
    std::vector<engine::Ref<engine::Image>> _dots;
    engine::Ref<engine::RectTransform> _camera;
    std::size_t _shown = 0;
};

}  // namespace Quillmoor::Lanefall
